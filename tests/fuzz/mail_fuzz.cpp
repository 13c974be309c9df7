// Fuzz target: bytes as they may reach the results address by mail, on the message
// path of the table: read as one message, then as an mbox (read_mailbox in
// receiver/mail.h), each message's results body looked for in its plain, HTML and
// attached texts (find_message_body), loaded and written as a table row.
//
// Besides the sanitizers' checks: every message of the input is visited in order with
// its place, a body that is found loads within the loader's ranges, and nothing reaches
// the console.
#include "fuzz_support.h"

#include "model/sheet.h"
#include "model/state.h"
#include "receiver/mail.h"
#include "receiver/message_body.h"
#include "receiver/table.h"
#include "savefile/savefile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace {

void ignore_message(const char *, void *) {}

struct Visits {
    int count;
    std::FILE *rows;
};

void visit(const MailMessage &message, void *context) {
    Visits &visits = *static_cast<Visits *>(context);
    if (message.place != ++visits.count) fuzz::fail("a message out of its place");
    static AnswerFileText text;
    set_load_message_handler(ignore_message, nullptr);
    AnswerFileRead found = find_message_body(message, text);
    if (found.kind == AnswerFileKind::Results || found.kind == AnswerFileKind::Damaged) {
        load_answers_from_memory(text.bytes, text.length);
        for (const AnswerPair &rating : answer_sheet.ratings)
            if (rating.current < 0 || rating.current > 7 || rating.past < 0 || rating.past > 7)
                fuzz::fail("a rating out of its range");
        SheetOrigin origin = {"buzon",       message.sender, message.date,    message.message_id,
                              message.place, found.exact,    text.cut_answers};
        write_table_row(visits.rows, CsvForm::Standard, origin, true);
    }
    set_load_message_handler(nullptr, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    fuzz::enter_work_directory(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::start_output();
    reset_program_state();
    std::FILE *file = std::fopen("mensaje", "wb");
    if (!file) fuzz::fail("no file for the input");
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    std::FILE *rows = std::fopen("/dev/null", "w");
    for (Mailbox kind : {Mailbox::Message, Mailbox::Mbox}) {
        Visits visits = {0, rows};
        if (!read_mailbox("mensaje", kind, visit, &visits)) fuzz::fail("the input cannot be read");
        if (kind == Mailbox::Message && visits.count != 1) fuzz::fail("a message read as none");
    }
    std::fclose(rows);
    if (fuzz::output_position() != 0) fuzz::fail("the mail reading printed to the console");
    return 0;
}
