// The mail reading of the Linux build (GMime and libxml2): a message's headers and
// texts in UTF-8 whatever their charset and transfer encoding, an mbox read message by
// message with its quoting undone, a Maildir in the order of its file names, and the
// text that an HTML part shows.
#include "../support.h"
#include "receiver/mail.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Checks a mail reader by writing small mailboxes to disk and comparing what it reports with
// literal results. write_file stores the bytes, and read hands the file to read_mailbox with keep
// as the visitor. For each message visited, keep appends one Seen, fetching the body texts through
// text_of. The strings in a Seen are its own copies, so tests compare them after the reading has
// ended. keep fills a Seen by position, so the order of its fields must match the list there. The
// HTML cases need no mailbox and pass their markup straight to html_to_text.
struct Seen {
    std::string sender, date, id;
    int place;
    bool readable;
    std::string plain, html, attachment;
    std::string shown_from, shown_date, subject;
    bool parsed, shortened;
};

// Fetches one kind of text from a message. A negative length from mail_text becomes "(none)",
// which tells a message without such a text from one whose text is empty.
std::string text_of(const MailMessage &message, MailText kind) {
    // Static keeps 64 KiB off the stack. Every call overwrites it, so the result is copied into a
    // string before returning.
    static char out[65536];
    long length = mail_text(message, kind, 0, out, sizeof out);
    return length < 0 ? "(none)" : std::string(out, static_cast<std::size_t>(length));
}

// The visitor that read passes to read_mailbox; the context is the vector that collects the
// results.
void keep(const MailMessage &m, void *context) {
    auto &seen = *static_cast<std::vector<Seen> *>(context);
    // The values follow the field order of Seen. The three empty strings hold the places of plain,
    // html and attachment, which are filled in below.
    seen.push_back({m.sender, m.date, m.message_id, m.place, m.readable, "", "", "", m.shown_from,
                    m.shown_date, m.subject, m.parsed, m.shortened});
    // An unreadable message is still recorded, but its three texts stay "" and not "(none)",
    // because mail_text is not asked.
    if (!m.readable) return;
    seen.back().plain      = text_of(m, MailText::Plain);
    seen.back().html       = text_of(m, MailText::Html);
    seen.back().attachment = text_of(m, MailText::Attachment);
}

// Reads a whole mailbox into a vector, in the order of the visits. A failed reading is reported
// with the file's name but does not stop the test, so callers assert the size before they index.
std::vector<Seen> read(const char *name, Mailbox kind) {
    std::vector<Seen> seen;
    EXPECT_TRUE(read_mailbox(name, kind, keep, &seen)) << name;
    return seen;
}

// Writes the bytes exactly as given, CR LF included, and replaces a file of the same name; the
// mbox cases rely on that to reuse one name.
void write_file(const std::string &name, const std::string &bytes) {
    std::FILE *file = std::fopen(name.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Two kinds of soft line break meet here. Quoted-printable removes the "=" at the end of "doba ="
// together with its line break. The line "de Cor  " then ends in two spaces: flowed text joins it
// to the next line, and delsp=yes drops one space, so one is left and the result reads "Cor doba
// y".
const std::string latin1_flowed =
    "From: =?iso-8859-1?q?Jos=E9_P=E9rez?= <jose@example.org>\r\n"
    "Date: Wed, 16 Dec 2026 09:30:00 -0600\r\n"
    "Message-ID: <abc.123@example.org>\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: text/plain; charset=iso-8859-1; format=flowed; delsp=yes\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "Jos=E9 P=E9rez, de Cor  \r\n"
    "doba =\r\n"
    "y m=E1s\r\n";

// The same words as plain text and as HTML, with no Date and no Message-ID, so that both of those
// are expected to come out empty.
const std::string alternative = "From: Ana <ana@example.org>\n"
                                "MIME-Version: 1.0\n"
                                "Content-Type: multipart/alternative; boundary=b\n"
                                "\n"
                                "--b\n"
                                "Content-Type: text/plain; charset=utf-8\n"
                                "Content-Transfer-Encoding: base64\n"
                                "\n"
                                "QW5hIE1hcsOtYQo=\n"
                                "--b\n"
                                "Content-Type: text/html; charset=utf-8\n"
                                "\n"
                                "<div>Ana Mar&iacute;a</div><div><br></div><div>Fin</div>\n"
                                "--b--\n";

// A text part followed by a base64 attachment. The text has no line end of its own before the
// boundary, while the attachment's encoded bytes include one.
const std::string with_attachment = "From: Ana <ana@example.org>\n"
                                    "MIME-Version: 1.0\n"
                                    "Content-Type: multipart/mixed; boundary=m\n"
                                    "\n"
                                    "--m\n"
                                    "Content-Type: text/plain\n"
                                    "\n"
                                    "Adjunto mis respuestas.\n"
                                    "--m\n"
                                    "Content-Type: application/octet-stream; name=orva3.sav\n"
                                    "Content-Disposition: attachment; filename=orva3.sav\n"
                                    "Content-Transfer-Encoding: base64\n"
                                    "\n"
                                    "SnVuaW8gMjYsIDIwMjIK\n"
                                    "--m--\n";

class MailReading : public InTemporaryDirectory {};

TEST_F(MailReading, AMessagesHeadersAndTextsComeInUtf8) {
    write_file("a.eml", latin1_flowed);
    write_file("b.eml", alternative);
    write_file("c.eml", with_attachment);
    std::vector<Seen> a = read("a.eml", Mailbox::Message);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].sender, "jose@example.org");
    // The header's date is expected in ISO 8601 form with the sender's offset kept, not converted
    // to UTC.
    EXPECT_EQ(a[0].date, "2026-12-16T09:30:00-06:00");
    EXPECT_EQ(a[0].id, "abc.123@example.org");
    EXPECT_EQ(a[0].place, 1);
    EXPECT_EQ(a[0].plain, "Jos\xC3\xA9 P\xC3\xA9rez, de Cor doba y m\xC3\xA1s\n");
    EXPECT_EQ(a[0].html, "(none)");

    std::vector<Seen> b = read("b.eml", Mailbox::Message);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].date, "");
    EXPECT_EQ(b[0].id, "");
    // The literal is split because a hex escape takes in every hex digit that follows: the "a"
    // would otherwise become part of \xAD.
    EXPECT_EQ(b[0].plain, "Ana Mar\xC3\xAD"
                          "a\n");
    // The div that holds only a br shows as one empty line between the two texts.
    EXPECT_EQ(b[0].html, "Ana Mar\xC3\xAD"
                         "a\n\nFin\n");
    EXPECT_EQ(b[0].attachment, "(none)");

    std::vector<Seen> c = read("c.eml", Mailbox::Message);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].plain, "Adjunto mis respuestas."); // the line break is the boundary's
    EXPECT_EQ(c[0].attachment, "Junio 26, 2022\n");
}

// A text is read only as far as its buffer goes, however long the part.
TEST_F(MailReading, ATextIsCutAtItsBuffer) {
    std::string long_text;
    for (int i = 0; i < 100000; i++)
        long_text += "Jos=E9 P=E9rez=\r\n";
    // Only the header of latin1_flowed is reused: the + 4 keeps the blank line that ends it. Each
    // repeated line ends in a quoted-printable soft break, so the body decodes to a single very
    // long line.
    write_file("largo.eml",
               latin1_flowed.substr(0, latin1_flowed.find("\r\n\r\n") + 4) + long_text);
    std::vector<std::string> cut;
    auto first_bytes = [](const MailMessage &m, void *context) {
        // Eleven bytes end exactly after "José Pére": seven ASCII letters and spaces plus two
        // accented letters of two bytes each. The length returned is used as it stands, since the
        // buffer has no room left for a terminator.
        char out[11];
        long length = mail_text(m, MailText::Plain, 0, out, 11);
        static_cast<std::vector<std::string> *>(context)->push_back(
            std::string(out, static_cast<std::size_t>(length)));
    };
    ASSERT_TRUE(read_mailbox("largo.eml", Mailbox::Message, first_bytes, &cut));
    EXPECT_EQ(cut, std::vector<std::string>{"Jos\xC3\xA9 P\xC3\xA9re"});
}

TEST_F(MailReading, AnMboxIsReadMessageByMessage) {
    // Each separator after the first has a blank line before it. The middle message carries quoted
    // lines, ">From" and ">>From", each of which should lose exactly one ">".
    write_file("buzon", "From ana@example.org Wed Dec 16 09:30:00 2026\n" + alternative +
                            "\nFrom jose@example.org Wed Dec 16 10:00:00 2026\n"
                            "From: jose@example.org\n\n>From aqu\xC3\xAD\n>>From all\xC3\xA1\n"
                            "\nFrom x@example.org Wed Dec 16 11:00:00 2026\n" +
                            with_attachment);
    std::vector<Seen> seen = read("buzon", Mailbox::Mbox);
    ASSERT_EQ(seen.size(), 3u);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)].place, i + 1);
    EXPECT_EQ(seen[1].sender, "jose@example.org");
    // rfind with position 0 tests only the beginning of the text, so whatever follows the two
    // lines is left open.
    EXPECT_EQ(seen[1].plain.rfind("From aqu\xC3\xAD\n>From all\xC3\xA1\n", 0), 0u);
    EXPECT_EQ(seen[2].attachment, "Junio 26, 2022\n");
    // keep would dereference the null context, so this call also relies on no message being
    // visited when the file does not exist.
    EXPECT_FALSE(read_mailbox("no-existe", Mailbox::Mbox, keep, nullptr));
}

// An mbox is split at its "From " lines, except where a message's Content-Length says
// where it ends and a separator or the end of the file stands there; bytes between two
// separators that are no message are visited unparsed, and the reading goes on.
TEST_F(MailReading, AnMboxIsSplitWhereItsContentLengthSays) {
    const std::string from = "From a@example.org Wed Dec 16 09:30:00 2026\n";
    // Builds a message with its separator line. A negative length leaves the Content-Length field
    // out.
    auto message           = [&](const char *subject, const std::string &body, long length) {
        std::string head = from + "Subject: " + subject + "\n";
        if (length >= 0) head += "Content-Length: " + std::to_string(length) + "\n";
        return head + "\n" + body;
    };
    // The body is 30 bytes: 5 for "Hola" with its line end and 25 for the second line. That second
    // line begins like a separator, so only a length of 30 that is believed keeps it in the body.
    // With CR LF the same body takes 32 bytes. A length of 12 ends right after "From my", where no
    // separator stands.
    const std::string phone = "Hola\nFrom my phone, with love\n";
    // clang-format off
    const struct {
        const char *name;
        std::string mbox;
        std::vector<std::string> subjects; // "-" for bytes that are no message; a line
                                           // split off heads a message of no fields
    } cases[] = {
        {"a body line From kept by its Content-Length",
         message("uno", phone, 30) + "\n" + message("dos", "fin\n", 4),
         {"uno", "dos"}},
        {"the last message's length reaching the end of the file",
         message("uno", phone, 30) + "\n" + message("dos", "fin\n", 4).substr(0, 60) + "fin\n",
         {"uno", "dos"}},
        {"a length past the end of the file is no length",
         message("uno", phone, 900),
         {"uno", "-"}},
        {"nor one where no separator follows",
         message("uno", phone, 12) + "\n" + message("dos", "fin\n", -1),
         {"uno", "", "dos"}},
        {"without lengths every From line separates, an empty message too",
         message("uno", "a\n", -1) + "\n" + from + message("dos", "b\n", -1),
         {"uno", "-", "dos"}},
        {"CR LF line ends",
         "From a Wed Dec 16 09:30:00 2026\r\nSubject: uno\r\nContent-Length: 32\r\n\r\n"
         "Hola\r\nFrom my phone, with love\r\n\r\nFrom b Wed Dec 16 09:30:00 2026\r\n"
         "Subject: dos\r\n\r\nfin\r\n",
         {"uno", "dos"}},
    };
    // clang-format on
    for (const auto &c : cases) {
        write_file("buzon", c.mbox);
        std::vector<std::string> subjects;
        for (const Seen &m : read("buzon", Mailbox::Mbox)) {
            // An unparsed message gives "-", while a parsed one without a Subject gives "", so the
            // lists of subjects also show which pieces counted as messages.
            subjects.push_back(m.parsed ? m.subject : "-");
            // A correct list of subjects would not show a body cut short, so where the length is
            // 30 the whole body is compared too.
            if (m.subject == "uno" && c.mbox.find("Content-Length: 30") != std::string::npos) {
                EXPECT_EQ(m.plain, phone) << c.name;
            }
        }
        EXPECT_EQ(subjects, c.subjects) << c.name;
    }
}

// However much a header holds, the message's or a part's, a field is read as far as 64
// KiB and the header as far as 1 MiB, and the message's text is still there; the fields
// are shown decoded.
TEST_F(MailReading, HeadersAreReadAsFarAsTheirLimits) {
    // The leading line break closes the header in each file, so the expected text is
    // body.substr(1).
    const std::string body = "\nJunio 26, 2022\n";
    // 200,000 bytes in one field go well past the 64 KiB allowed to a field, yet stay under the 1
    // MiB allowed to a header.
    const std::string long_subject(200000, 'x');
    std::string many_fields;
    // Each field takes 30 to 34 bytes, about 1.35 million in all, which passes the 1 MiB limit
    // although every single field is short.
    for (int i = 0; i < 40000; i++)
        many_fields += "X-Relleno: " + std::to_string(i) + " de muchos campos\n";
    write_file("asunto.eml", "From: =?utf-8?q?Ana_Mar=C3=ADa?= <ana@example.org>\nDate: Wed, 16 "
                             "Dec 2026 09:30:00 -0600\nSubject: " +
                                 long_subject + "\nTo: r@example.org\n" + body);
    // Subject comes before the filler, so it lies inside the part of the header that is read.
    write_file("campos.eml", "Subject: ORVA3 results\n" + many_fields + body);
    write_file("corto.eml", "Subject: =?utf-8?q?Se=C3=B1or?=\n" + body);
    // Here the oversized field is in the header of a part, and shortened must still be set on the
    // message.
    write_file("parte.eml", "Content-Type: multipart/mixed; boundary=b\n\n--b\nX-Relleno: " +
                                long_subject + "\nContent-Type: text/plain\n" + body + "--b--\n");
    std::vector<Seen> subject = read("asunto.eml", Mailbox::Message);
    ASSERT_EQ(subject.size(), 1u);
    // The subject shown is expected to stop at 255 bytes, far below the limit for reading a field.
    EXPECT_EQ(subject[0].subject, long_subject.substr(0, 255));
    EXPECT_EQ(subject[0].shown_from, "Ana Mar\xC3\xAD"
                                     "a <ana@example.org>");
    EXPECT_EQ(subject[0].shown_date, "Wed, 16 Dec 2026 09:30:00 -0600");
    EXPECT_EQ(subject[0].plain, body.substr(1));
    EXPECT_TRUE(subject[0].shortened);
    std::vector<Seen> fields = read("campos.eml", Mailbox::Message);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].subject, "ORVA3 results");
    EXPECT_EQ(fields[0].plain, body.substr(1));
    EXPECT_TRUE(fields[0].shortened);
    std::vector<Seen> short_one = read("corto.eml", Mailbox::Message);
    ASSERT_EQ(short_one.size(), 1u);
    EXPECT_EQ(short_one[0].subject, "Se\xC3\xB1or");
    // An ordinary message must leave the flag unset; otherwise the checks for true would prove
    // nothing.
    EXPECT_FALSE(short_one[0].shortened);
    std::vector<Seen> part = read("parte.eml", Mailbox::Message);
    ASSERT_EQ(part.size(), 1u);
    EXPECT_EQ(part[0].plain, "Junio 26, 2022"); // the line break is the boundary's
    EXPECT_TRUE(part[0].shortened);
}

TEST_F(MailReading, AMaildirIsReadInTheOrderOfItsFileNames) {
    // create_directory makes one level at a time, so "md" has to come before its subfolders.
    for (const char *folder : {"md", "md/cur", "md/new", "md/tmp"})
        ASSERT_TRUE(std::filesystem::create_directory(folder));
    // The files are written out of order and spread over cur and new, so neither creation order
    // nor folder order gives 1, 2, 3. The name that starts with a dot must be skipped, which
    // leaves three messages.
    const std::pair<const char *, const char *> files[] = {
        {"md/new/3.x",     "tres"  },
        {"md/cur/1.x:2,S", "uno"   },
        {"md/new/2.x",     "dos"   },
        {"md/cur/.oculto", "oculto"}
    };
    for (const auto &[name, sender] : files)
        write_file(name, std::string("From: ") + sender + "@example.org\n\nhola\n");
    std::vector<Seen> seen = read("md", Mailbox::Maildir);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].sender, "uno@example.org");
    EXPECT_EQ(seen[1].sender, "dos@example.org");
    EXPECT_EQ(seen[2].sender, "tres@example.org");
    // The place counts on across both folders.
    EXPECT_EQ(seen[2].place, 3);
}

// One piece of markup and the exact text expected from it; the name is printed when the case
// fails.
struct HtmlCase {
    const char *name;
    std::string html;
    std::string shown;
};

// clang-format off
const HtmlCase html_cases[] = {
    {"lines of a web mail",
     "<div dir=\"ltr\">Junio 26, 2022<br>Jos&eacute; &amp; Ana<br><br>7</div>",
     "Junio 26, 2022\nJos\xC3\xA9 & Ana\n\n7\n"},
    {"paragraphs of a desktop mail program, an empty one with a no-break space",
     "<html><head><style>p {margin:0}</style><title>t</title></head><body>"
     "<p class=MsoNormal>Uno<o:p></o:p></p>\n<p class=MsoNormal><o:p>&nbsp;</o:p></p>\n"
     "<p class=MsoNormal>Dos<o:p></o:p></p></body></html>",
     "Uno\n \nDos\n"},
    {"blanks fold, but not inside pre",
     "<p>  a \n  b  </p><pre> 1  2\n3</pre>",
     "a b\n 1  2\n3\n"},
    {"a quoted message and a script are left out",
     "<div>Hola</div><blockquote>Junio 26, 2022<br>citado</blockquote>"
     "<script>x()</script><div>Fin</div>",
     "Hola\nFin\n"},
    {"a charset named inside the page changes nothing: the text is UTF-8 already",
     "<meta charset=\"windows-1252\"><p>Per\xC3\xBA</p>",
     "Per\xC3\xBA\n"},
};
// clang-format on

TEST(HtmlToText, TheTextAsABrowserShowsIt) {
    for (const HtmlCase &c : html_cases) {
        char out[4096];
        long length = html_to_text(c.html.data(), c.html.size(), out, sizeof out);
        // A negative length must stop the test here, because the cast below would turn it into a
        // huge size.
        ASSERT_GE(length, 0) << c.name;
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(length)), c.shown) << c.name;
    }
    char small[4];
    // The markup is 13 bytes long and its text is longer than the 4-byte buffer. The result is the
    // number of bytes that fitted, not the size the full text would need.
    EXPECT_EQ(html_to_text("<p>abcdef</p>", 13, small, sizeof small), 4);
}

} // namespace
