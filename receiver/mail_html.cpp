// The text that an HTML mail part shows, read with libxml2's HTML parser, which takes
// any HTML a mail program writes, entities included. Lines end where a browser ends
// them; blanks fold as a browser folds them, except inside <pre>.
#include "receiver/mail.h"

#include <libxml/HTMLparser.h>

#include <cstring>

namespace {

// clang-format off
// Elements that stand on lines of their own.
constexpr const char *block_elements[] = {
    "address", "article", "aside",  "blockquote", "center", "dd",     "div",  "dl",
    "dt",      "fieldset","figure", "footer",     "form",   "h1",     "h2",   "h3",
    "h4",      "h5",      "h6",     "header",     "hr",     "li",     "main", "nav",
    "ol",      "p",       "pre",    "section",    "table",  "tr",     "ul",
};
// Elements whose content is never shown, or is a quoted earlier message.
constexpr const char *hidden_elements[] = {"blockquote", "head", "script", "style", "title"};
// clang-format on

bool is_one_of(const xmlChar *name, const char *const *names, std::size_t count) {
    for (std::size_t i = 0; i < count; i++)
        if (xmlStrcasecmp(name, reinterpret_cast<const xmlChar *>(names[i])) == 0) return true;
    return false;
}

template <std::size_t N> bool is_one_of(const xmlChar *name, const char *const (&names)[N]) {
    return is_one_of(name, names, N);
}

// The text as it is written, cut at its buffer's end.
struct ShownText {
    char *out;
    std::size_t capacity;
    std::size_t length;
    bool pending_space; // a folded blank, written before the next visible character
};

void put(ShownText &t, char c) {
    if (t.length < t.capacity) t.out[t.length++] = c;
}

bool at_line_start(const ShownText &t) { return t.length == 0 || t.out[t.length - 1] == '\n'; }

void end_line(ShownText &t) {
    t.pending_space = false;
    put(t, '\n');
}

// Ends the line unless it is empty: a block starts or ends there.
void end_block_line(ShownText &t) {
    if (!at_line_start(t)) end_line(t);
    t.pending_space = false;
}

bool is_fold_blank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

void put_text(ShownText &t, const xmlChar *text, bool preformatted) {
    for (const unsigned char *p = text; *p; p++) {
        if (preformatted) {
            if (*p != '\r') put(t, static_cast<char>(*p));
            continue;
        }
        if (is_fold_blank(*p)) {
            t.pending_space = !at_line_start(t);
            continue;
        }
        if (t.pending_space) put(t, ' ');
        t.pending_space = false;
        // A no-break space (U+00A0) shows as a space.
        if (p[0] == 0xC2 && p[1] == 0xA0) {
            put(t, ' ');
            p++;
            continue;
        }
        put(t, static_cast<char>(*p));
    }
}

void put_node(ShownText &t, xmlNode *node, bool preformatted, int depth) {
    for (; node; node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            put_text(t, node->content, preformatted);
            continue;
        }
        if (node->type != XML_ELEMENT_NODE) continue;
        if (is_one_of(node->name, hidden_elements)) continue;
        if (xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar *>("br")) == 0) {
            end_line(t);
            continue;
        }
        bool block = is_one_of(node->name, block_elements);
        if (block) end_block_line(t);
        // libxml2 nests no deeper than its own limit; this keeps to it whatever it is.
        if (depth < 512)
            put_node(t, node->children,
                     preformatted ||
                         xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar *>("pre")) == 0,
                     depth + 1);
        if (block) end_block_line(t);
    }
}

} // namespace

long html_to_text(const char *html, std::size_t size, char *out, std::size_t capacity) {
    ShownText t         = {out, capacity, 0, false};
    htmlDocPtr document = htmlReadMemory(html, static_cast<int>(size), nullptr, "UTF-8",
                                         HTML_PARSE_RECOVER | HTML_PARSE_NOERROR |
                                             HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (!document) return 0;
    put_node(t, xmlDocGetRootElement(document), false, 0);
    xmlFreeDoc(document);
    return static_cast<long>(t.length);
}
