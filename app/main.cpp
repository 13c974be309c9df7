// ORVA III: a console questionnaire on the seven rays of esoteric psychology.
#include "app/arguments.h"

int main(int argc, char **argv) { return run_program(argc, argv); }
