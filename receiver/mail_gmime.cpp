// Reading messages with GMime: a message, an mbox split here into its messages (at its
// "From " lines, or where a Content-Length says) and each parsed on its own, so that
// one that GMime cannot read ends nothing; a Maildir's files in the order of their
// names. The parser gets the message's bytes through substreams of the file, its
// overlong header fields and parts left out. GMime's filters take off the transfer
// encodings and the charsets as a part is read into a fixed buffer; what GMime
// allocates for a message is freed before the next one is read.
#include "receiver/mail.h"

#include "platform/files.h"
#include "receiver/mail_text.h"

#include <gmime/gmime.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Header values kept for the visitor; longer ones are cut.
struct Headers {
    char sender[256];
    char date[40];
    char message_id[256];
    char shown_from[256];
    char shown_date[256];
    char subject[256];
};

// Where the texts of one kind were last looked up, so that asking for them in order
// walks the parts once.
struct PartCursor {
    GMimePartIter *parts; // null: no walk yet
    MailText kind;
    int index;      // of the text at the walk's current part; -1 before the first
    bool exhausted; // the walk went past the last part
};

// What a MailMessage's `content` points to.
struct Content {
    GMimeMessage *message;
    Mailbox kind;
    PartCursor cursor;
};

// A field is read as far as this; past it, its rest is left out (a results message's
// longest field, a References of a long thread, takes a few KiB).
constexpr long long field_limit = 65536;
// A message's header is read as far as this; the fields past it are left out.
constexpr long long header_limit = 1 << 20;
// The parts of a message read: the parser builds each part's header and objects, and a
// results message has a handful. Past this the rest of the message is left out.
constexpr int part_limit = 10000;
// The stretches of a message handed to the parser: the cuts of its header fields lie
// between them. A message with more cuts ends at the last.
constexpr int stretch_limit = 64;

// Bytes of the file handed to the parser, and whether a line break was cut off after.
struct Stretch {
    long long start, end;
    bool cut;
};

// One message of a file: its stretches.
struct MessageBytes {
    Stretch stretches[stretch_limit];
    int count;
    long long open; // where the stretch being read began
    bool shortened; // a field, a header or the parts went past their limit
};

// A file read line by line through a fixed buffer, knowing where each piece stands;
// a line longer than the buffer comes in pieces.
struct LineReader {
    std::FILE *file;
    char buffer[65536];
    std::size_t start, end; // the unread bytes
    long long offset;       // where buffer[start] stands in the file
    long long size;         // of the file
    bool line_start;        // the next piece begins a line
};

// A piece of a line: up to and with its line feed, or as much as the buffer holds.
struct Piece {
    const char *bytes;
    std::size_t length;
    long long offset;
    bool line_start;
};

void start_gmime() {
    static bool started = false;
    if (!started) g_mime_init();
    started = true;
}

void reader_seek(LineReader &r, long long offset) {
    std::fseek(r.file, static_cast<long>(offset), SEEK_SET);
    r.start = r.end = 0;
    r.offset        = offset;
    r.line_start    = true;
}

// The next piece, or false at the end of the file.
bool next_piece(LineReader &r, Piece &piece) {
    const char *feed = nullptr;
    for (;;) {
        feed = static_cast<const char *>(std::memchr(r.buffer + r.start, '\n', r.end - r.start));
        if (feed || (r.start == 0 && r.end == sizeof r.buffer)) break;
        std::memmove(r.buffer, r.buffer + r.start, r.end - r.start);
        r.end -= r.start;
        r.start       = 0;
        std::size_t n = std::fread(r.buffer + r.end, 1, sizeof r.buffer - r.end, r.file);
        if (n == 0) break;
        r.end += n;
    }
    if (r.start == r.end) return false;
    std::size_t length =
        feed ? static_cast<std::size_t>(feed - (r.buffer + r.start)) + 1 : r.end - r.start;
    piece = {r.buffer + r.start, length, r.offset, r.line_start};
    r.start += length;
    r.offset += static_cast<long long>(length);
    r.line_start = feed != nullptr;
    return true;
}

bool begins(const Piece &piece, const char *text) {
    std::size_t length = std::strlen(text);
    return piece.line_start && piece.length >= length &&
           std::memcmp(piece.bytes, text, length) == 0;
}

bool is_empty_line(const Piece &piece) {
    bool whole = piece.length > 0 && piece.bytes[piece.length - 1] == '\n';
    return piece.line_start && whole &&
           (piece.length == 1 || (piece.length == 2 && piece.bytes[0] == '\r'));
}

// The value of a Content-Length field on the line of `piece`, or -1.
long long content_length(const Piece &piece) {
    constexpr char name[] = "content-length:";
    if (!piece.line_start || piece.length < sizeof name) return -1;
    for (std::size_t i = 0; i + 1 < sizeof name; i++)
        if (g_ascii_tolower(piece.bytes[i]) != name[i]) return -1;
    std::size_t i = sizeof name - 1;
    while (i < piece.length && (piece.bytes[i] == ' ' || piece.bytes[i] == '\t'))
        i++;
    long long value = -1;
    for (; i < piece.length && g_ascii_isdigit(piece.bytes[i]) && value < (1LL << 40); i++)
        value = (value < 0 ? 0 : value * 10) + (piece.bytes[i] - '0');
    return value;
}

// Where a message that ends at `end` lets the next one begin: the end of the file, or a
// "From " line, right there or after one empty line. -1 when neither stands there.
long long separator_at(LineReader &r, long long end) {
    if (end > r.size) return -1;
    char bytes[7];
    std::fseek(r.file, static_cast<long>(end), SEEK_SET);
    std::size_t n = std::fread(bytes, 1, sizeof bytes, r.file);
    for (std::size_t skip = 0; skip <= 2; skip++) {
        if (skip == 1 && !(n >= 1 && bytes[0] == '\n')) continue;
        if (skip == 2 && !(n >= 2 && bytes[0] == '\r' && bytes[1] == '\n')) continue;
        if (n == skip || (n >= skip + 5 && std::memcmp(bytes + skip, "From ", 5) == 0))
            return end + static_cast<long long>(skip);
    }
    return -1;
}

void add_stretch(MessageBytes &m, long long start, long long end, bool cut) {
    m.stretches[m.count++] = {start, end, cut};
}

// The cutting of one header, the message's or a part's, while it is read.
struct HeaderCut {
    long long field; // where the field being read began
    long long kept;  // bytes of the header kept so far
    bool cutting;    // leaving out the rest of a field
    bool dropping;   // leaving out the rest of the header
};

// Ends the stretch that is open at `at`, a line end added when that falls within a line.
// Returns false when no stretch after the next may follow: the message ends there.
bool close_stretch(MessageBytes &m, long long at, bool mid_line) {
    m.shortened = true;
    if (at > m.open) add_stretch(m, m.open, at, mid_line);
    return m.count < stretch_limit - 1;
}

// A line that may be a MIME boundary: "--" and characters that a boundary may hold
// (RFC 2046), no blank among them, so that neither a signature's "-- " nor HTML's "-->"
// is one.
bool is_boundary_like(const Piece &piece) {
    if (!begins(piece, "--")) return false;
    std::size_t length = piece.length;
    while (length > 2 && (piece.bytes[length - 1] == '\n' || piece.bytes[length - 1] == '\r'))
        length--;
    if (length == 2) return false;
    for (std::size_t i = 2; i < length; i++)
        if (!g_ascii_isalnum(piece.bytes[i]) && !std::strchr("'()+_,-./:=?", piece.bytes[i]))
            return false;
    return true;
}

// Takes the header line (or piece of one) `piece` in, cutting a field past field_limit
// and the header past header_limit. Returns false when the message ends at the cut.
bool take_header_piece(MessageBytes &m, HeaderCut &h, const Piece &piece) {
    bool new_field = piece.line_start && piece.bytes[0] != ' ' && piece.bytes[0] != '\t';
    // A cut field ends where the next one begins.
    if (h.cutting && new_field && !h.dropping) {
        m.open    = piece.offset;
        h.cutting = false;
    }
    if (new_field) h.field = piece.offset;
    if (h.cutting) return true;
    long long piece_end = piece.offset + static_cast<long long>(piece.length);
    bool too_long       = piece_end - h.field > field_limit;
    bool too_much       = h.kept + static_cast<long long>(piece.length) > header_limit;
    if (!too_long && !too_much) {
        h.kept += static_cast<long long>(piece.length);
        return true;
    }
    long long cut_at = too_long && !too_much ? h.field + field_limit : piece.offset;
    h.cutting        = true;
    h.dropping       = too_much;
    // A cut within a line ends that line; one at a line's start needs no end.
    return close_stretch(m, cut_at, cut_at != piece.offset || !piece.line_start);
}

// Reads the message that starts at the reader into the stretches of `m`, to its end: in
// an mbox where its Content-Length says, when a separator stands there, else at the next
// "From " line; otherwise at the end of the file. The message's header and each part's
// (what follows a line that begins "--", up to an empty line) are cut past their limits,
// and the message past part_limit parts; the reader is left at the next message.
void read_message_bytes(LineReader &r, bool mbox, MessageBytes &m) {
    m.count        = 0;
    m.open         = r.offset;
    m.shortened    = false;
    HeaderCut h    = {r.offset, 0, false, false};
    bool in_header = true, top = true, taking = true;
    long long length = -1, stop = -1, next = -1;
    int boundaries = 0;
    Piece piece;
    while ((stop < 0 || r.offset < stop) && next_piece(r, piece)) {
        if (stop < 0 && mbox && begins(piece, "From ")) {
            reader_seek(r, piece.offset);
            break;
        }
        if (!taking) continue;
        if (in_header && is_empty_line(piece)) {
            // A cut header resumes at its empty line.
            if (h.cutting) m.open = piece.offset;
            h.cutting = false;
            in_header = false;
            if (top && mbox && length >= 0) {
                long long body = r.offset;
                next           = separator_at(r, body + length);
                stop           = next >= 0 ? body + length : -1;
                reader_seek(r, body);
            }
            top = false;
        } else if (in_header) {
            if (top && piece.line_start) {
                long long value = content_length(piece);
                if (value >= 0) length = value;
            }
            taking = take_header_piece(m, h, piece);
        } else if (is_boundary_like(piece)) {
            // Each part begins with a boundary line; lines that merely look like one count
            // too.
            if (++boundaries > part_limit) {
                close_stretch(m, piece.offset, false);
                taking = false;
                continue;
            }
            in_header = true;
            h         = {piece.offset + static_cast<long long>(piece.length), 0, false, false};
        }
    }
    long long end = stop >= 0 ? stop : r.offset;
    if (taking && !h.cutting) add_stretch(m, m.open, end, false);
    if (stop >= 0) reader_seek(r, next);
}

void copy_value(char *to, std::size_t size, const char *value) {
    std::snprintf(to, size, "%s", value ? value : "");
}

// The address of the first mailbox among the From addresses, in a group too.
const char *first_address(InternetAddressList *list) {
    for (int i = 0; list && i < internet_address_list_length(list); i++) {
        InternetAddress *address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address))
            return internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address));
        if (INTERNET_ADDRESS_IS_GROUP(address))
            if (const char *inner = first_address(
                    internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address))))
                return inner;
    }
    return nullptr;
}

void read_headers(GMimeMessage *message, Headers &headers) {
    InternetAddressList *from = g_mime_message_get_from(message);
    copy_value(headers.sender, sizeof headers.sender, first_address(from));
    gchar *shown = from && internet_address_list_length(from) > 0
                       ? internet_address_list_to_string(from, nullptr, FALSE)
                       : nullptr;
    copy_value(headers.shown_from, sizeof headers.shown_from, shown);
    g_free(shown);
    copy_value(headers.message_id, sizeof headers.message_id,
               g_mime_message_get_message_id(message));
    copy_value(headers.shown_date, sizeof headers.shown_date,
               g_mime_object_get_header(GMIME_OBJECT(message), "Date"));
    copy_value(headers.subject, sizeof headers.subject, g_mime_message_get_subject(message));
    headers.date[0] = '\0';
    if (GDateTime *date = g_mime_message_get_date(message)) {
        gchar *iso = g_date_time_format(date, "%Y-%m-%dT%H:%M:%S%:z");
        copy_value(headers.date, sizeof headers.date, iso);
        g_free(iso);
    }
}

// Parses the message in the stretches of `m` of the file that `file` reads.
GMimeMessage *parse_message(GMimeStream *file, const MessageBytes &m) {
    GMimeStream *whole = g_mime_stream_cat_new();
    for (int i = 0; i < m.count; i++) {
        GMimeStream *part = g_mime_stream_substream(file, m.stretches[i].start, m.stretches[i].end);
        g_mime_stream_cat_add_source(GMIME_STREAM_CAT(whole), part);
        g_object_unref(part);
        if (m.stretches[i].cut) {
            GMimeStream *feed = g_mime_stream_mem_new_with_buffer("\n", 1);
            g_mime_stream_cat_add_source(GMIME_STREAM_CAT(whole), feed);
            g_object_unref(feed);
        }
    }
    GMimeParser *parser = g_mime_parser_new_with_stream(whole);
    g_mime_parser_set_format(parser, GMIME_FORMAT_MESSAGE);
    GMimeMessage *message = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    g_object_unref(whole);
    return message;
}

// Visits `message`; a null one holds nothing, and with `parsed` false it is bytes that
// stood where a message should.
void visit_message(GMimeMessage *message, bool parsed, bool shortened, Mailbox kind, int place,
                   MailVisitor visit, void *context) {
    Headers headers = {};
    if (message) read_headers(message, headers);
    PartCursor no_walk = {nullptr, MailText::Plain, -1, false};
    Content content    = {message, kind, no_walk};
    MailMessage mail   = {headers.sender,
                          headers.date,
                          headers.message_id,
                          headers.shown_from,
                          headers.shown_date,
                          headers.subject,
                          place,
                          true,
                          parsed,
                          shortened,
                          &content};
    visit(mail, context);
    if (content.cursor.parts) g_mime_part_iter_free(content.cursor.parts);
}

// Parses the messages of the file `name` (an mbox's, or the one message of a file),
// visiting each; false when the file cannot be opened.
bool parse_file(const char *name, Mailbox kind, int &place, MailVisitor visit, void *context) {
    std::FILE *file = open_for_reading(name);
    if (!file) return false;
    std::FILE *scanned = open_for_reading(name);
    if (!scanned) {
        std::fclose(file);
        return false;
    }
    GMimeStream *stream = g_mime_stream_file_new(file); // closes the file when freed
    static LineReader reader;
    reader.file = scanned;
    std::fseek(scanned, 0, SEEK_END);
    reader.size = std::ftell(scanned);
    reader_seek(reader, 0);
    bool mbox = kind == Mailbox::Mbox;
    static MessageBytes bytes;
    Piece piece;
    // An mbox's message begins after its "From " line; a file of no message at all (no
    // header GMime can read) is still visited, as one that holds nothing.
    for (bool more = !mbox || next_piece(reader, piece); more;) {
        while (mbox && !reader.line_start && next_piece(reader, piece)) {
        }
        read_message_bytes(reader, mbox, bytes);
        GMimeMessage *message = parse_message(stream, bytes);
        visit_message(message, !mbox || message, bytes.shortened, kind, ++place, visit, context);
        if (message) g_object_unref(message);
        more = mbox && next_piece(reader, piece);
    }
    std::fclose(scanned);
    g_object_unref(stream);
    return true;
}

// The names of a Maildir's messages as "cur/NAME" and "new/NAME", ordered by NAME.
gint by_file_name(gconstpointer a, gconstpointer b) {
    return std::strcmp(*static_cast<char *const *>(a) + 4, *static_cast<char *const *>(b) + 4);
}

bool read_maildir(const char *name, MailVisitor visit, void *context) {
    GPtrArray *names = g_ptr_array_new_with_free_func(g_free);
    for (const char *folder : {"cur", "new"}) {
        gchar *path = g_build_filename(name, folder, nullptr);
        if (GDir *dir = g_dir_open(path, 0, nullptr)) {
            while (const gchar *entry = g_dir_read_name(dir))
                if (entry[0] != '.')
                    g_ptr_array_add(names, g_strconcat(folder, "/", entry, nullptr));
            g_dir_close(dir);
        }
        g_free(path);
    }
    g_ptr_array_sort(names, by_file_name);
    for (guint i = 0; i < names->len; i++) {
        gchar *path = g_build_filename(name, static_cast<char *>(names->pdata[i]), nullptr);
        int place   = static_cast<int>(i);
        if (!parse_file(path, Mailbox::Maildir, place, visit, context)) {
            MailMessage unreadable = {"",    "",   "",    "",     "", "", static_cast<int>(i) + 1,
                                      false, true, false, nullptr};
            visit(unreadable, context);
        }
        g_free(path);
    }
    g_ptr_array_unref(names);
    return true;
}

bool is_inline_text(GMimeObject *part, const char *subtype) {
    return GMIME_IS_TEXT_PART(part) && !g_mime_part_is_attachment(GMIME_PART(part)) &&
           g_mime_content_type_is_type(g_mime_object_get_content_type(part), "text", subtype);
}

bool is_of_kind(GMimeObject *part, MailText kind) {
    switch (kind) {
    case MailText::Plain:
    case MailText::PlainLines: return is_inline_text(part, "plain");
    case MailText::Html: return is_inline_text(part, "html");
    case MailText::Attachment:
        return GMIME_IS_PART(part) && !is_inline_text(part, "plain") &&
               !is_inline_text(part, "html");
    }
    return false;
}

// Copies `size` bytes into `out`, cut at `capacity`.
long copy_cut(const char *bytes, std::size_t size, char *out, std::size_t capacity) {
    std::size_t length = size < capacity ? size : capacity;
    if (length > 0) std::memcpy(out, bytes, length); // an empty array may have no bytes at all
    return static_cast<long>(length);
}

// Reads the part's content into `out` as far as `capacity` bytes, the transfer encoding
// undone and, with `charset`, turned from that charset into UTF-8. The content is read
// through filters from the mailbox file itself, so a part of any size takes no more
// memory than its buffer.
long read_content(GMimeObject *part, const char *charset, char *out, std::size_t capacity) {
    GMimeDataWrapper *content = g_mime_part_get_content(GMIME_PART(part));
    GMimeStream *raw          = content ? g_mime_data_wrapper_get_stream(content) : nullptr;
    if (!raw) return 0;
    g_mime_stream_reset(raw);
    GMimeStream *stream           = g_mime_stream_filter_new(raw);
    GMimeContentEncoding encoding = g_mime_data_wrapper_get_encoding(content);
    if (encoding == GMIME_CONTENT_ENCODING_BASE64 ||
        encoding == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE ||
        encoding == GMIME_CONTENT_ENCODING_UUENCODE) {
        GMimeFilter *decoder = g_mime_filter_basic_new(encoding, FALSE);
        g_mime_stream_filter_add(GMIME_STREAM_FILTER(stream), decoder);
        g_object_unref(decoder);
    }
    if (charset)
        if (GMimeFilter *converter = g_mime_filter_charset_new(charset, "UTF-8")) {
            g_mime_stream_filter_add(GMIME_STREAM_FILTER(stream), converter);
            g_object_unref(converter);
        }
    std::size_t length = 0;
    for (gssize got; length < capacity &&
                     (got = g_mime_stream_read(stream, out + length, capacity - length)) > 0;)
        length += static_cast<std::size_t>(got);
    g_object_unref(stream);
    return static_cast<long>(length);
}

// Whether iconv converts from `charset`: a name that it does not know converts nothing.
bool is_known_charset(const char *charset) {
    iconv_t converter = g_mime_iconv_open("UTF-8", charset);
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    g_mime_iconv_close(converter);
    return true;
}

// The part's text in UTF-8, from the charset it names; a text that names none, an
// empty or an unknown one, or that is no UTF-8 after that (it names one wrongly), is
// taken as UTF-8 when it is valid UTF-8, else as windows-1252, what such mail mostly is.
long part_text(GMimeObject *part, char *out, std::size_t capacity) {
    const char *charset = g_mime_object_get_content_type_parameter(part, "charset");
    if (charset && (!*charset || g_ascii_strcasecmp(charset, "utf-8") == 0 ||
                    g_ascii_strcasecmp(charset, "us-ascii") == 0 || !is_known_charset(charset)))
        charset = nullptr;
    long length = read_content(part, charset, out, capacity);
    if (g_utf8_validate(out, length, nullptr)) return length;
    gchar *converted = g_convert(out, length, "UTF-8", "WINDOWS-1252", nullptr, nullptr, nullptr);
    if (!converted) return length;
    length = copy_cut(converted, std::strlen(converted), out, capacity);
    g_free(converted);
    return length;
}

bool has_parameter(GMimeObject *part, const char *name, const char *value) {
    const char *found = g_mime_object_get_content_type_parameter(part, name);
    return found && g_ascii_strcasecmp(found, value) == 0;
}

// The text of a part of `kind`, with the layers that a mail program or the mbox put over
// it taken off.
long text_of(GMimeObject *part, MailText kind, Mailbox mailbox, char *out, std::size_t capacity) {
    if (kind == MailText::Attachment) return read_content(part, nullptr, out, capacity);
    bool flowed = has_parameter(part, "format", "flowed");
    if (kind == MailText::PlainLines && !flowed) return -1;
    if (kind == MailText::Html) {
        static char html[1 << 20];
        long size = part_text(part, html, sizeof html);
        return html_to_text(html, static_cast<std::size_t>(size), out, capacity);
    }
    std::size_t size = static_cast<std::size_t>(part_text(part, out, capacity));
    // The mbox quoted the raw lines; those of a quoted-printable part are the text's own
    // lines still, those of base64 never begin "From ".
    GMimeContentEncoding encoding = g_mime_part_get_content_encoding(GMIME_PART(part));
    bool lines_kept =
        encoding != GMIME_CONTENT_ENCODING_BASE64 && encoding != GMIME_CONTENT_ENCODING_UUENCODE;
    if (mailbox == Mailbox::Mbox && lines_kept) size = undo_from_quoting(out, size);
    if (kind == MailText::PlainLines)
        size = undo_space_stuffing(out, size);
    else if (flowed)
        size = undo_flowed(out, size, has_parameter(part, "delsp", "yes"));
    return static_cast<long>(size);
}

} // namespace

bool mail_reading_available() { return true; }

long mail_text(const MailMessage &message, MailText kind, int index, char *out,
               std::size_t capacity) {
    Content &content = *static_cast<Content *>(message.content);
    if (!content.message) return -1;
    PartCursor &cursor = content.cursor;
    // A plain part read as it stands is the same part: the texts of both kinds share one
    // walk, as the search asks for the one after the other of each part.
    MailText walked = kind == MailText::PlainLines ? MailText::Plain : kind;
    if (!cursor.parts || cursor.kind != walked || cursor.index > index ||
        (cursor.exhausted && cursor.index == index)) {
        if (cursor.parts) g_mime_part_iter_free(cursor.parts);
        cursor = PartCursor{g_mime_part_iter_new(GMIME_OBJECT(content.message)), walked, -1, false};
        cursor.exhausted = !g_mime_part_iter_is_valid(cursor.parts);
        // The walk stands at its first part, which the loop below looks at first.
        if (!cursor.exhausted && is_of_kind(g_mime_part_iter_get_current(cursor.parts), kind))
            cursor.index = 0;
    }
    while (!cursor.exhausted && cursor.index < index) {
        if (!g_mime_part_iter_next(cursor.parts)) {
            cursor.exhausted = true;
            break;
        }
        if (is_of_kind(g_mime_part_iter_get_current(cursor.parts), kind)) cursor.index++;
    }
    if (cursor.exhausted || cursor.index != index) return -1;
    return text_of(g_mime_part_iter_get_current(cursor.parts), kind, content.kind, out, capacity);
}

bool read_mailbox(const char *name, Mailbox kind, MailVisitor visit, void *context) {
    start_gmime();
    if (kind == Mailbox::Maildir) return read_maildir(name, visit, context);
    int place = 0;
    return parse_file(name, kind, place, visit, context);
}
