// Fuzz target: an answer file as it may reach the results address, on the table's
// path: decode_answer_file, load_answers_from_memory and write_table_row
// (receiver/answer_file.h, receiver/table.h); and the search for a results body in the
// decoded text (find_results_body), which must give the save file's 31 lines.
//
// Besides the sanitizers' checks, each input checks two promises. Loading the decoded
// bytes from memory gives the sheet and the messages that load_answers gives from a
// stream of the same bytes. And the row of whatever sheet results is one well-formed
// CSV line: valid UTF-8, 159 fields, its only line break the CR LF at its end.
#include "fuzz_support.h"

#include "model/sheet.h"
#include "model/state.h"
#include "receiver/answer_file.h"
#include "receiver/results_body.h"
#include "receiver/table.h"
#include "savefile/savefile.h"
#include "text/cp437.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int table_columns = 448;

void keep_message(const char *message, void *context) {
    *static_cast<std::string *>(context) += message;
}

// The sheet and the messages of one load.
struct Loaded {
    AnswerSheet sheet;
    std::string messages;
};

template <class Load> void load_into(Loaded &loaded, Load load) {
    clear_answer_sheet();
    set_load_message_handler(keep_message, &loaded.messages);
    load();
    set_load_message_handler(nullptr, nullptr);
    loaded.sheet = answer_sheet;
}

// One CSV line as RFC 4180 has it, in valid UTF-8, with `table_columns` fields.
void check_row(const std::string &row) {
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(row.data());
    for (std::size_t i = 0; i < row.size();) {
        Utf8Char c = decode_utf8(bytes + i, row.size() - i);
        if (c.code_point <= 0) fuzz::fail("the row is not valid UTF-8");
        i += static_cast<std::size_t>(c.length);
    }
    if (row.size() < 2 || row.compare(row.size() - 2, 2, "\r\n") != 0)
        fuzz::fail("the row does not end with CR LF");
    int fields      = 1;
    bool quoted     = false;
    bool at_start   = true; // of a field
    std::size_t end = row.size() - 2;
    for (std::size_t i = 0; i < end; i++) {
        char c = row[i];
        if (quoted) {
            if (c == '"' && i + 1 < end && row[i + 1] == '"')
                i++;
            else if (c == '"')
                quoted = false;
            continue;
        }
        if (c == '"' && !at_start) fuzz::fail("a quote inside an unquoted field");
        if (c == '\r' || c == '\n') fuzz::fail("a line break outside quotes");
        quoted   = c == '"';
        at_start = c == ',';
        fields += c == ',';
    }
    if (quoted) fuzz::fail("a quoted field is left open");
    if (fields != table_columns) fuzz::fail("the row has another number of fields");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    fuzz::enter_work_directory(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size > answer_file_limit) return -1;
    fuzz::start_output();
    reset_program_state();

    static AnswerFileText text;
    std::string bytes(reinterpret_cast<const char *>(data), size);
    std::string decode_messages;
    set_load_message_handler(keep_message, &decode_messages);
    static LineEndEllipses ellipses;
    bool decoded = decode_answer_file(bytes.data(), bytes.size(), text, ellipses);
    set_load_message_handler(nullptr, nullptr);
    if (decoded != decode_messages.empty()) fuzz::fail("a decoding problem without a message");
    if (!decoded) return 0;

    static Loaded from_memory, from_stream;
    from_memory.messages.clear();
    from_stream.messages.clear();
    load_into(from_memory, [] { load_answers_from_memory(text.bytes, text.length); });
    // fmemopen wants at least one byte; an empty text is /dev/null.
    std::FILE *stream =
        text.length > 0 ? fmemopen(text.bytes, text.length, "r") : std::fopen("/dev/null", "r");
    if (!stream) fuzz::fail("the decoded text cannot be opened as a stream");
    load_into(from_stream, [&] { load_answers(stream); });
    std::fclose(stream);
    if (from_memory.messages != from_stream.messages)
        fuzz::fail("loading from memory reports otherwise than loading from a stream");
    if (!same_answers(from_memory.sheet, from_stream.sheet))
        fuzz::fail("loading from memory gives another sheet than loading from a stream");
    if (fuzz::output_position() != 0) fuzz::fail("a load message reached the console");

    // A body found is written in the save file's layout: 31 lines.
    static AnswerFileText found_text;
    FoundBody found = find_results_body(text.bytes, text.length, 0, ellipses, found_text);
    if (found.found) {
        int lines = 0;
        for (std::size_t i = 0; i < found_text.length; i++)
            lines += found_text.bytes[i] == '\n';
        if (lines != 31 || found_text.bytes[found_text.length - 1] != '\n')
            fuzz::fail("a body found is not 31 lines");
    }

    char *row_bytes     = nullptr;
    std::size_t row_len = 0;
    std::FILE *row      = open_memstream(&row_bytes, &row_len);
    if (!row) fuzz::fail("open_memstream");
    SheetOrigin origin       = {"respuestas, \"1\".txt",
                                "ana@example.org",
                                "2026-12-16T09:30:00-06:00",
                                "a,b@example.org",
                                2,
                                false,
                                1};
    origin.shortened_answers = found.found ? found_text.shortened_answers : 0;
    write_table_row(row, CsvForm::Standard, origin, true);
    std::fclose(row);
    check_row(std::string(row_bytes, row_len));
    std::free(row_bytes);
    return 0;
}
