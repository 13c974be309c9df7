// The table command: each file is read, decoded and loaded as the interview loads a
// save file, with the loader's messages sent to standard error instead of the console,
// then scored into its row.
#include "receiver/table_command.h"

#include "model/sheet.h"
#include "output/cp437.h"
#include "platform/files.h"
#include "receiver/answer_file.h"
#include "receiver/table.h"
#include "savefile/savefile.h"

#include <cstdio>
#include <cstring>

namespace {

// The file being loaded and how many problems it has shown.
struct FileProblems {
    const char *name;
    int count;
};

// Writes code page 437 text to standard error in UTF-8, the table's character set.
void write_error_text(const char *text) {
    for (const char *p = text; *p; p++) {
        char utf8[4];
        int length = cp437_to_utf8(static_cast<unsigned char>(*p), utf8);
        std::fwrite(utf8, 1, static_cast<std::size_t>(length), stderr);
    }
}

// A load problem: "FILE: " and the message, on standard error.
void report_file_problem(const char *message, void *context) {
    FileProblems &problems = *static_cast<FileProblems *>(context);
    problems.count++;
    std::fputs(problems.name, stderr);
    std::fputs(": ", stderr);
    write_error_text(message);
}

} // namespace

int run_table(int count, char **files, CsvForm form) {
    int status = 0;
    AnswerFileText text;
    // The table's CR LF and its UTF-8 go out exactly as written.
    write_bytes_unchanged(stdout);
    write_bytes_unchanged(stderr);
    csv_start_file(stdout, form);
    write_table_header(stdout, form);
    for (int i = 0; i < count; i++) {
        FileProblems problems = {files[i], 0};
        set_load_message_handler(report_file_problem, &problems);
        if (read_answer_file(files[i], text)) load_answers_from_memory(text.bytes, text.length);
        set_load_message_handler(nullptr, nullptr);
        if (problems.count > 0) {
            status = 1;
            continue;
        }
        int part, item, pass;
        write_table_row(stdout, form, files[i], find_first_unanswered(part, item, pass));
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        write_error_text("ERROR: ¡No fue posible escribir la tabla en la salida estándar!\n"_cp437);
        return 1;
    }
    return status;
}
