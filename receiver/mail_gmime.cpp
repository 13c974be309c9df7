// Reading messages with GMime: a message, an mbox parsed one message at a time (never
// the whole file at once), a Maildir's files in the order of their names. GMime's
// filters take off the transfer encodings and the charsets as a part is read into a
// fixed buffer; what GMime allocates for a message is freed before the next one is read.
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
};

// What a MailMessage's `content` points to.
struct Content {
    GMimeMessage *message;
    Mailbox kind;
};

void start_gmime() {
    static bool started = false;
    if (!started) g_mime_init();
    started = true;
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
    copy_value(headers.sender, sizeof headers.sender,
               first_address(g_mime_message_get_from(message)));
    copy_value(headers.message_id, sizeof headers.message_id,
               g_mime_message_get_message_id(message));
    headers.date[0] = '\0';
    if (GDateTime *date = g_mime_message_get_date(message)) {
        gchar *iso = g_date_time_format(date, "%Y-%m-%dT%H:%M:%S%:z");
        copy_value(headers.date, sizeof headers.date, iso);
        g_free(iso);
    }
}

void visit_message(GMimeMessage *message, Mailbox kind, int place, MailVisitor visit,
                   void *context) {
    Headers headers = {};
    if (message) read_headers(message, headers);
    Content content  = {message, kind};
    MailMessage mail = {headers.sender, headers.date, headers.message_id, place, true, &content};
    visit(mail, context);
}

// Parses the messages of the file `name` in `format`, visiting each; false when the
// file cannot be opened.
bool parse_file(const char *name, GMimeFormat format, Mailbox kind, int &place, MailVisitor visit,
                void *context) {
    std::FILE *file = open_for_reading(name);
    if (!file) return false;
    GMimeStream *stream = g_mime_stream_file_new(file); // closes the file when freed
    GMimeParser *parser = g_mime_parser_new_with_stream(stream);
    g_mime_parser_set_format(parser, format);
    if (format == GMIME_FORMAT_MESSAGE) {
        // A file of no message at all (no header GMime can read) is still visited, as
        // a message that holds nothing.
        GMimeMessage *message = g_mime_parser_construct_message(parser, nullptr);
        visit_message(message, kind, ++place, visit, context);
        if (message) g_object_unref(message);
    }
    while (format == GMIME_FORMAT_MBOX && !g_mime_parser_eos(parser)) {
        GMimeMessage *message = g_mime_parser_construct_message(parser, nullptr);
        if (!message) break;
        visit_message(message, kind, ++place, visit, context);
        g_object_unref(message);
    }
    g_object_unref(parser);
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
        if (!parse_file(path, GMIME_FORMAT_MESSAGE, Mailbox::Maildir, place, visit, context)) {
            MailMessage unreadable = {"", "", "", static_cast<int>(i) + 1, false, nullptr};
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

// The part's text in UTF-8, from the charset it names; a text that is no UTF-8 after
// that (it names none, or wrongly) is taken as windows-1252, what such mail mostly is.
long part_text(GMimeObject *part, char *out, std::size_t capacity) {
    const char *charset = g_mime_object_get_content_type_parameter(part, "charset");
    if (charset &&
        (g_ascii_strcasecmp(charset, "utf-8") == 0 || g_ascii_strcasecmp(charset, "us-ascii") == 0))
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
    const Content &content = *static_cast<const Content *>(message.content);
    if (!content.message) return -1;
    GMimePartIter *parts = g_mime_part_iter_new(GMIME_OBJECT(content.message));
    long length          = -1;
    if (g_mime_part_iter_is_valid(parts)) do {
            GMimeObject *part = g_mime_part_iter_get_current(parts);
            if (is_of_kind(part, kind) && index-- == 0) {
                length = text_of(part, kind, content.kind, out, capacity);
                break;
            }
        } while (g_mime_part_iter_next(parts));
    g_mime_part_iter_free(parts);
    return length;
}

bool read_mailbox(const char *name, Mailbox kind, MailVisitor visit, void *context) {
    start_gmime();
    if (kind == Mailbox::Maildir) return read_maildir(name, visit, context);
    int place = 0;
    return parse_file(name, kind == Mailbox::Mbox ? GMIME_FORMAT_MBOX : GMIME_FORMAT_MESSAGE, kind,
                      place, visit, context);
}
