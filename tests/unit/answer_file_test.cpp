// Answer files as they arrive at the results address: the decoding of mail bodies
// (percent-encoding, UTF-8, byte-order mark), the files that are refused, loading from
// memory exactly as from a file, and the load messages taken by a handler.
#include "receiver/answer_file.h"
#include "savefile/savefile.h"
#include "support.h"

#include "delivery/mailto.h"
#include "model/bank.h"
#include "text/cp437.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

namespace {

// Collects the load messages while it lives, so that none reaches the console.
class MessageCatcher {
  public:
    // The handler receives the address of this object's own string, so a catcher must stay where
    // it was built and must not be copied while it is registered.
    MessageCatcher() { set_load_message_handler(keep, &messages); }
    // Clears the handler and does not put back an earlier one: once an inner catcher ends,
    // messages go to the console again even if an outer one still lives.
    ~MessageCatcher() { set_load_message_handler(nullptr, nullptr); }
    std::string messages;

  private:
    // Static because the handler is a plain function pointer; the string to append to comes back
    // through the context pointer.
    static void keep(const char *message, void *context) {
        *static_cast<std::string *>(context) += message;
    }
};

// What one decoding gave, copied out of the decoder's buffers. When `ok` is false, `text` is left
// empty and only `messages` tells anything.
struct Decoded {
    bool ok;
    std::string text;
    std::string messages;
};

Decoded decode(std::string bytes) {
    AnswerFileText text;
    LineEndEllipses ellipses;
    MessageCatcher catcher;
    bool ok = decode_answer_file(bytes.data(), bytes.size(), text, ellipses);
    // The text is copied by its length, since `text` ends with this function. The messages are
    // copied here too, before the catcher is destroyed.
    return {ok, ok ? std::string(text.bytes, text.length) : "", catcher.messages};
}

struct DecodeCase {
    const char *name;
    // A std::string so that input may hold zero bytes. The UTF-16 cases pass their length (20 and
    // 11), as a bare literal would end at its first zero. Literals such as "\x91" "and" are split
    // because a hex escape would otherwise take the letter a as another digit.
    std::string input;
    // The lengths may differ: in the little-endian case the two bytes of U+2026 become three dots,
    // and the four bytes of a surrogate pair become one question mark.
    std::string output; // in code page 437
};

// clang-format off
const DecodeCase decode_cases[] = {
    {"save file in code page 437 passes unchanged",
     "Junio 26, 2022\nMaría\n45 é\n"_cp437,              "Junio 26, 2022\nMaría\n45 é\n"_cp437},
    {"a percent sign in a save file stays",
     "Junio 26, 2022\n100%25 seguro %0A\n",               "Junio 26, 2022\n100%25 seguro %0A\n"},
    {"UTF-8 body becomes code page 437, CR LF kept for the loader",
     "Junio 26, 2022\r\nMar\xC3\xAD" "a \xC3\x91" "and\xC3\xBA\r\n1",
                                                          "Junio 26, 2022\r\nMaría Ñandú\r\n1"_cp437},
    {"a UTF-8 character that code page 437 lacks takes its plain form",
     "Junio 26, 2022\n5 \xE2\x82\xAC\n",                  "Junio 26, 2022\n5 EUR\n"},
    {"a UTF-8 character without a plain form becomes ?",
     "Junio 26, 2022\n\xF0\x9F\x98\x80!\n",                "Junio 26, 2022\n?!\n"},
    {"bytes that are not valid UTF-8 are code page 437",
     "Junio 26, 2022\n\xC3\x28 \xA1\n",                   "Junio 26, 2022\n\xC3\x28 \xA1\n"},
    {"encoded body is decoded, then read as UTF-8",
     "Junio%2026%2C%202022%0AMar%C3%ADa%0A12%0A%2014%205",
                                                          "Junio 26, 2022\nMaría\n12\n 14 5"_cp437},
    {"lower-case escapes",
     "Junio%2026%2c%202022%0aPer%c3%ba%0a",               "Junio 26, 2022\nPerú\n"_cp437},
    {"raw line breaks of an encoded body are dropped",
     "Junio%2026%0AAn\r\na%0A\n",                         "Junio 26\nAna\n"},
    {"byte-order mark dropped",
     "\xEF\xBB\xBFJunio 26, 2022\nJos\xC3\xA9\n",         "Junio 26, 2022\nJosé\n"_cp437},
    {"byte-order mark before an encoded body",
     "\xEF\xBB\xBFJunio%0AJos%C3%A9",                     "Junio\nJosé"_cp437},
    {"an encoded body wrapped inside its escapes",
     "Junio%2\r\n026%0AJos%C\n3%A9%0\nA",                 "Junio 26\nJosé\n"_cp437},
    {"an encoded body wrapped before its first escape",
     "Jun\nio%2026%0A",                                   "Junio 26\n"},
    {"a body saved as ANSI is windows-1252: Spanish letters there, not in code page 437",
     "Junio 26, 2022\r\nJos\xE9 N\xFA\xF1" "ez\r\n\xBFqu\xE9? \x93S\xED\x94 \x80\r\n",
                                                          "Junio 26, 2022\r\nJosé Núñez\r\n¿qué? \"Sí\" EUR\r\n"_cp437},
    {"a save file of the program stays code page 437, however its bytes read in windows-1252",
     "Junio 26, 2022\nJos\x82 \xA5\xA3\xA4" "ez, Espa\xA4" "a \xF1" "5\xF8\n",
                                                          "Junio 26, 2022\nJos\x82 \xA5\xA3\xA4" "ez, Espa\xA4" "a \xF1" "5\xF8\n"},
    {"UTF-16, little endian, with its byte-order mark",
     std::string("\xFF\xFEJ\0u\0n\0 \0\xE9\0&\x20\x3D\xD8\x00\xDE\n\0", 20),
                                                          "Jun é...?\n"_cp437},
    {"UTF-16, big endian, with its byte-order mark, a lone surrogate and an odd byte",
     std::string("\xFE\xFF\0J\0\xF1\xD8\x00\0\n\0", 11),
                                                          "Jñ?\n"_cp437},
    {"empty file",                            "",         ""},
};
// clang-format on

TEST(DecodeAnswerFile, EachFormBecomesSaveFileBytes) {
    for (const DecodeCase &c : decode_cases) {
        Decoded d = decode(c.input);
        EXPECT_TRUE(d.ok) << c.name;
        EXPECT_EQ(d.text, c.output) << c.name;
        // Replacing a character by its plain form or by ? must happen silently, so the messages
        // are checked for every case.
        EXPECT_EQ(d.messages, "") << c.name;
    }
}

TEST(DecodeAnswerFile, APercentSignWithoutEscapeIsAProblem) {
    const struct {
        // Each input has a valid %0A ahead of the bad sign and is refused all the same.
        std::string input;
        // Position of the bad sign, counted from 1 in the input as it arrived. In "Junio%0A%G1"
        // the first eight bytes are the word and its escape, so the sign is byte 9; a byte-order
        // mark adds 3 and a raw CR LF adds 2.
        int byte;
    } cases[] = {
        {"Junio%0A%G1",           9 },
        {"Junio%0A50%",           11},
        {"Junio%0A5%4",           10},
        {"\xEF\xBB\xBFJunio%0A%", 12},
        {"Junio%0A\r\n%G1",       11}, // the sign's own byte, after the raw line break
        {"Junio%0A%\r\nG1",       9 },
    };
    for (const auto &c : cases) {
        Decoded d = decode(c.input);
        EXPECT_FALSE(d.ok) << c.input;
        // The whole text is compared, so a second message for the same input would fail too.
        EXPECT_EQ(d.messages, std::string("ERROR: El mensaje codificado tiene un signo % sin "
                                          "código válido en el byte "_cp437) +
                                  std::to_string(c.byte) + ".\n")
            << c.input;
    }
}

// A sheet that uses what the mail body must carry: accents, the characters that the
// body encodes, the writer's markers, empty answers, partial ratings and picks.
void fill_rich_sheet() {
    clear_answer_sheet();
    // strcpy checks no length: each text and its final zero must fit the field. The fields not set
    // here stay as clear_answer_sheet left them, so gaps lie between the filled ones.
    std::strcpy(answer_sheet.demographic[0], "Zoë \"la\" Peña, 50% & más"_cp437); // cp437
    std::strcpy(answer_sheet.demographic[2], "~negrita~ `cursiva` +=?#/");
    std::strcpy(answer_sheet.demographic[26], "¿Seguro? ¡Sí!"_cp437);
    for (int i = 0; i < statement_count; i++)
        answer_sheet.ratings[i] = {i % 8, (i * 5) % 8};
    // Place 0 gets {2, 13} and place 5 gets {7, 8}; from place 6 on the second pick is 0, as in
    // {8, 0}, so half-filled pairs are covered.
    for (int k = 0; k < aspiration_places; k++)
        answer_sheet.aspiration_picks[k] = {k + 2, k < 6 ? 13 - k : 0};
    answer_sheet.trait_picks[0] = {28, 1};
    answer_sheet.trait_picks[4] = {3, 0};
}

// Expects bare line feeds: a CR LF already in the text would come out as CR CR LF.
std::string with_crlf(const std::string &text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// The program's own mail body, in each form a person may save it, loads back as the
// sheet it was composed from, without a message.
TEST_F(FreshState, TheProgramsMailBodyLoadsBackInEveryForm) {
    fill_rich_sheet();
    // A copy by value, because the loop below clears and reloads the global sheet.
    AnswerSheet before = answer_sheet;
    char body[mail_body_size];
    ASSERT_TRUE(compose_mail_body(body));
    const std::string decoded = percent_decoded(body);
    // The first two forms are still percent-encoded; the other four are plain text, as when a mail
    // program has already decoded the body.
    const std::string forms[] = {
        body,
        std::string(body) + "\r\n",
        decoded,
        with_crlf(decoded),
        with_crlf(decoded) + "\r\n",
        "\xEF\xBB\xBF" + decoded,
    };
    for (const std::string &form : forms) {
        // Without this, answers left from the previous form could make a failed load look right.
        clear_answer_sheet();
        Decoded d = decode(form);
        ASSERT_TRUE(d.ok) << form;
        // Must come after decode(), whose own catcher removes the handler when it ends.
        MessageCatcher catcher;
        load_answers_from_memory(d.text.data(), d.text.size());
        EXPECT_EQ(catcher.messages, "") << form;
        EXPECT_TRUE(same_answers(before, answer_sheet)) << form;
    }
}

// Loads `bytes` through a stream and from memory; both must give the same sheet and
// the same messages.
TEST_F(FreshState, LoadingFromMemoryIsLoadingFromAFile) {
    fill_rich_sheet();
    std::FILE *file = std::tmpfile();
    write_answers(file, false);
    // After writing, the stream position is the number of bytes written, which gives the size to
    // read back.
    std::string saved(static_cast<std::size_t>(std::ftell(file)), '\0');
    // A stream open for both writing and reading must be repositioned between the two; this also
    // flushes what was written.
    std::rewind(file);
    ASSERT_EQ(std::fread(saved.data(), 1, saved.size(), file), saved.size());
    std::fclose(file);

    std::string damaged                                     = saved;
    damaged[0]                                              = 'M';
    // Finds the end of the answer holding "Seguro" and overwrites the third character of the next
    // line. The word must remain in fill_rich_sheet: if it were not found, the index would wrap
    // round to 2 and damage the date instead.
    damaged[damaged.find('\n', damaged.find("Seguro")) + 3] = '9';
    // For the traits input, the search starts at size - 2 to step over the final line feed, so it
    // finds the one before the last line; that last line is then replaced.
    const std::string inputs[]                              = {
                                     saved,
                                     with_crlf(saved),
                                     saved.substr(0, saved.size() - 12), // picks cut short
                                     damaged,                            // date, a rating 9
                                     saved.substr(0, 400),               // ends among the answers
                                     std::string(1500, 'x') + "\n" + saved, // a line longer than 1,020
                                     saved.substr(0, saved.rfind('\n', saved.size() - 2) + 1) + " -2 x4 99 +5 7-3\n", // traits
                                     "",
    };
    for (const std::string &input : inputs) {
        clear_answer_sheet();
        std::FILE *stream = std::tmpfile();
        std::fwrite(input.data(), 1, input.size(), stream);
        std::rewind(stream);
        MessageCatcher from_file;
        load_answers(stream);
        std::fclose(stream);
        // Sheet and messages of the stream load are set aside here, before the second load
        // overwrites the global sheet.
        AnswerSheet loaded   = answer_sheet;
        std::string messages = from_file.messages;

        clear_answer_sheet();
        // Takes the handler over from `from_file`, which is still alive but receives nothing more.
        MessageCatcher from_memory;
        load_answers_from_memory(input.data(), input.size());
        // Only the first 40 bytes name the input, to keep a failure readable.
        EXPECT_EQ(from_memory.messages, messages) << input.substr(0, 40);
        EXPECT_TRUE(same_answers(loaded, answer_sheet)) << input.substr(0, 40);
    }
}

TEST_F(FreshState, LoadMessagesGoToTheHandlerInsteadOfTheConsole) {
    const std::string input = "Mayo 1, 2020\n";
    std::string caught;
    std::string printed = captured_output([&] {
        MessageCatcher catcher;
        load_answers_from_memory(input.data(), input.size());
        // Copied out because the catcher ends with the lambda, which also frees the handler for
        // the console check below.
        caught = catcher.messages;
    });
    EXPECT_EQ(printed, "");
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(caught.rfind("AVISO: La fecha del archivo guardado (Mayo 1, 2020)", 0), 0u);
    // 282 ratings past the end and 36 unreadable picks, each its own message.
    int count = 0;
    for (char c : caught)
        count += c == '\n';
    // The total of 319 is exact, so the personal answers that are also absent after the date line
    // must give no message.
    EXPECT_EQ(count, 1 + 282 + 36);

    // Without a handler they are the console's again.
    printed = captured_output([&] { load_answers_from_memory(input.data(), input.size()); });
    EXPECT_EQ(printed, caught);
}

class ReadAnswerFile : public InTemporaryDirectory {
  protected:
    static void write_file(const char *name, const std::string &bytes) {
        // Binary mode keeps line ends and sizes exact, which the files at the size limit depend
        // on.
        std::FILE *file = std::fopen(name, "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    // What reading `name` gives: what it was taken for, with the bytes to load of each
    // body (one after another), and the messages.
    static std::pair<std::string, std::string> read(const char *name) {
        // Shared by all calls and overwritten by each, so the bodies have to be copied out during
        // the read.
        static AnswerFileText text;
        MessageCatcher catcher;
        std::string loaded;
        // Captures nothing, so it can serve as a plain function pointer; the context carries the
        // string that each body is appended to.
        auto keep = [](const AnswerFileText &body, const AnswerFileRead &, void *context) {
            static_cast<std::string *>(context)->append(body.bytes, body.length);
        };
        AnswerFileRead r    = read_answer_file(name, text, keep, &loaded);
        // Indexed by the numeric value of the kind, so the order must follow the enumeration and a
        // new kind needs an entry here. The last two have no colon because no body is expected
        // with them.
        const char *kinds[] = {"results: ", "damaged: ", "no results", "refused"};
        return {kinds[static_cast<int>(r.kind)] + loaded, catcher.messages};
    }
};

TEST_F(ReadAnswerFile, EachFileIsTakenForWhatItHolds) {
    const std::string cannot_open = "ERROR: ¡No fue posible abrir el archivo para leerlo!\n"_cp437;
    // The number is written out here while the test files are sized from answer_file_limit, so a
    // change of the limit concerns this text too.
    const std::string too_large =
        "ERROR: El archivo tiene más de 65536 bytes: es demasiado grande para ser un archivo de "
        "respuestas.\n"_cp437;
    fill_rich_sheet();
    std::FILE *file = std::fopen("hoja.sav", "wb");
    write_answers(file, false);
    std::fclose(file);
    std::string saved = read("hoja.sav").first;
    // The prefix stops at "Zo" because the next letter is accented and its byte depends on the
    // code page.
    ASSERT_EQ(saved.rfind("results: Junio 26, 2022\nZo", 0), 0u);
    ASSERT_TRUE(std::filesystem::create_directory("carpeta"));
    // Exactly at the limit the file is still read and merely holds no results; one byte more, in
    // the next file, and it is refused.
    write_file("limite.txt", std::string(answer_file_limit, '7'));
    write_file("grande.txt", std::string(answer_file_limit + 1, '7'));
    write_file("correo.txt", "Junio%0AJos%C3%A9");
    // Has a date and a name but far too few answers: its body is still handed over, marked as
    // damaged and without a message.
    write_file("corto.sav", "Junio 26, 2022\nAna\n4545\n");

    const std::pair<const char *, std::pair<std::string, std::string>> cases[] = {
        {"no-existe.sav", {"refused", cannot_open}                    },
        {"carpeta",       {"refused", cannot_open}                    },
        {"grande.txt",    {"refused", too_large}                      },
        {"limite.txt",    {"no results", ""}                          },
        {"correo.txt",    {"no results", ""}                          },
        {"corto.sav",     {"damaged: Junio 26, 2022\nAna\n4545\n", ""}},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(read(name), expected) << name;
}

} // namespace
