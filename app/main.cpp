// ORVA III: a console questionnaire on the seven rays of esoteric psychology.
#include "app/arguments.h"
#include "platform/command_line.h"

int main(int argc, char **argv) {
    take_arguments(argc, argv);
    return run_program(argc, argv);
}
