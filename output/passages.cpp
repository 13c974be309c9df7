// Passages of the report whose shape differs between the two forms: the page around
// it, text around a web or mail link, the words that only one form uses, and the
// quoted block.
#include "output/writer.h"

#include <cstdio>

void begin_document(const Writer &out, const char *image_address) {
    if (!writes_html(out)) return;
    write_format(out, "<html><body><font face=\"Times\">\n");
    write_format(out, "<img src=\"%s\">\n", image_address);
    end_line(out);
}

void end_document(const Writer &out) {
    if (writes_html(out)) write_format(out, "</font></body></html>\n");
}

const char *form_text(const Writer &out, const char *text_form, const char *html_form) {
    return writes_html(out) ? html_form : text_form;
}

void write_linked_text(const Writer &out, const char *before, const char *scheme,
                       const char *address, const char *after, bool paragraph) {
    if (writes_html(out)) {
        write_text(out, before);
        write_format(out, "<a href=\"%s%s\">", scheme, address);
        write_text(out, address);
        write_format(out, "</a>");
        write_text(out, after);
        write_format(out, "<br>\n");
        return;
    }
    // The longest passage, the thank-you paragraph with its address, is far below this.
    char text[1024];
    std::snprintf(text, sizeof text, "%s%s%s", before, address, after);
    if (paragraph)
        write_paragraph(out, text);
    else
        write_wrapped(out, text);
}

void begin_quote(const Writer &out) {
    if (writes_html(out)) write_format(out, "<blockquote>");
}

void end_quote(const Writer &out) {
    if (writes_html(out))
        write_format(out, "</blockquote>");
    else
        end_line(out);
}
