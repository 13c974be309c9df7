// The interview driver: start-up, the walk through parts, passes and items, and the
// moves that the presenters' commands ask for.
#pragma once

// Where the interview stands.
struct InterviewPosition {
    int part; // 1..4
    int pass; // 0 now, 1 the past; parts 3 and 4 are walked twice
    int item; // 0-based within the part
};

// Prints the whole question bank, for a file argument that cannot be opened.
void print_question_bank();

// The end of the test, when the results are asked for: the reports written and shown,
// the sheet saved once more, and the e-mail request that carries the answers.
void finish_test();

// The program: runs until standard input ends, then returns the exit status, 0; 1 at
// once when the working folder cannot be this interview's (another copy holds it, or
// it cannot keep a save). `argv[1]`, when given, names a save file.
int run_interview(int argc, char **argv);
