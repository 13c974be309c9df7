// Fuzz target: bytes as they may reach the results address by mail, on the message
// path of the table: read as one message, then as an mbox (read_mailbox in
// receiver/mail.h: its split at "From " lines and Content-Length, the cuts of long
// headers and of many parts), each message's results bodies looked for in its plain,
// HTML and attached texts and compared with its attached save files
// (find_message_bodies), each loaded and written as a table row.
//
// Besides the sanitizers' checks: every message of the input is visited in order with
// its place, bytes that are no message give no sheet, every sheet counted is visited
// and loads within the loader's ranges, and nothing reaches the console.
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
    const MailMessage *message; // the one being read
    int sheets;                 // of it
};

// A sheet of the message: it loads within the loader's ranges and gives its row.
void visit_sheet(const AnswerFileText &text, const AnswerFileRead &read, void *context) {
    Visits &visits = *static_cast<Visits *>(context);
    if (read.kind != AnswerFileKind::Results && read.kind != AnswerFileKind::Damaged)
        fuzz::fail("a sheet that is none");
    load_answers_from_memory(text.bytes, text.length);
    for (const AnswerPair &rating : answer_sheet.ratings)
        if (rating.current < 0 || rating.current > 7 || rating.past < 0 || rating.past > 7)
            fuzz::fail("a rating out of its range");
    SheetOrigin origin       = {"buzon",
                                visits.message->sender,
                                visits.message->date,
                                visits.message->message_id,
                                visits.message->place,
                                read.exact,
                                ++visits.sheets};
    origin.shortened_answers = text.shortened_answers;
    write_table_row(visits.rows, CsvForm::Standard, origin, true);
}

void visit(const MailMessage &message, void *context) {
    Visits &visits = *static_cast<Visits *>(context);
    if (message.place != ++visits.count) fuzz::fail("a message out of its place");
    static AnswerFileText text;
    set_load_message_handler(ignore_message, nullptr);
    visits.message      = &message;
    visits.sheets       = 0;
    MessageBodies found = find_message_bodies(message, text, visit_sheet, &visits);
    if (found.sheets != visits.sheets) fuzz::fail("sheets counted that were not visited");
    if (!message.parsed && found.sheets != 0) fuzz::fail("sheets of bytes that are no message");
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
        Visits visits = {0, rows, nullptr, 0};
        if (!read_mailbox("mensaje", kind, visit, &visits)) fuzz::fail("the input cannot be read");
        if (kind == Mailbox::Message && visits.count != 1) fuzz::fail("a message read as none");
    }
    std::fclose(rows);
    if (fuzz::output_position() != 0) fuzz::fail("the mail reading printed to the console");
    return 0;
}
