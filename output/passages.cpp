// Passages of the report whose shape differs between the two forms: text around a
// web or mail link, the words that only one form uses, and the quoted block.
#include "model/state.h"
#include "output/writer.h"

#include <cstdio>

const char *form_text(const char *text_form, const char *html_form) {
    return program_state.html_mode ? html_form : text_form;
}

void write_linked_text(const char *before, const char *scheme, const char *address,
                       const char *after, bool paragraph) {
    if (program_state.html_mode) {
        write_text(before);
        write_format("<a href=\"%s%s\">", scheme, address);
        write_text(address);
        write_format("</a>");
        write_text(after);
        write_format("<br>\n");
        return;
    }
    // The longest passage, the thank-you paragraph with its address, is far below this.
    char text[1024];
    std::snprintf(text, sizeof text, "%s%s%s", before, address, after);
    if (paragraph)
        write_paragraph(text);
    else
        write_wrapped(text);
}

void begin_quote() {
    if (program_state.html_mode) write_format("<blockquote>");
}

void end_quote() {
    if (program_state.html_mode)
        write_format("</blockquote>");
    else
        end_line();
}
