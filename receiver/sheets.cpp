// Reading the sheets of the receiving side: each file read whole into a fixed buffer,
// decoded, and loaded from memory with the loader's messages sent to standard error.
#include "receiver/sheets.h"

#include "platform/console.h"
#include "receiver/answer_file.h"
#include "savefile/savefile.h"

#include <cstdio>
#include <cstring>

namespace {

// The file being loaded and how many problems it has shown.
struct FileProblems {
    const char *name;
    int count;
};

// A load problem: "FILE: " and the message, on standard error.
void report_file_problem(const char *message, void *context) {
    FileProblems &problems = *static_cast<FileProblems *>(context);
    problems.count++;
    write_utf8_output(stderr, problems.name, std::strlen(problems.name));
    write_utf8_output(stderr, ": ", 2);
    write_error_text(message);
}

} // namespace

void write_error_text(const char *text) { write_cp437_as_utf8(stderr, text); }

int read_sheets(int count, char **files, SheetVisitor visit, void *context) {
    int status = 0;
    // One file's text at a time, however many files there are.
    static AnswerFileText text;
    for (int i = 0; i < count; i++) {
        FileProblems problems = {files[i], 0};
        set_load_message_handler(report_file_problem, &problems);
        if (read_answer_file(files[i], text)) load_answers_from_memory(text.bytes, text.length);
        set_load_message_handler(nullptr, nullptr);
        if (problems.count > 0) {
            status = 1;
            continue;
        }
        SheetOrigin origin = {files[i]};
        visit(origin, context);
    }
    return status;
}
