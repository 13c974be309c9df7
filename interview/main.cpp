// ORVA III: a console questionnaire on the seven rays of esoteric psychology.
#include "interview/driver.h"

int main(int argc, char **argv) { return run_interview(argc, argv); }
