// ORVA III: a console questionnaire on the seven rays of esoteric psychology.
#include "interview/driver.h"
#include "interview/table_command.h"

int main(int argc, char **argv) {
    if (argc > 1 && is_table_option(argv[1])) return run_table(argc - 2, argv + 2);
    return run_interview(argc, argv);
}
