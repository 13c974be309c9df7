// The pieces that every section of the analysis report writes with: headings,
// paragraphs, figures with a decimal comma, the grey of the figures on few sheets.
#include "receiver/analysis_page.h"

#include "output/writer.h"
#include "receiver/decimal_text.h"

void page_paragraph(const Writer &out, const char *css_class, const char *text) {
    write_format(out, "<p%s%s%s>", css_class ? " class=\"" : "", css_class ? css_class : "",
                 css_class ? "\"" : "");
    write_text(out, text);
    write_format(out, "</p>\n");
}

void page_heading(const Writer &out, int level, const char *text) {
    write_format(out, "<h%d>", level);
    write_text(out, text);
    write_format(out, "</h%d>\n", level);
}

void page_section(const Writer &out, const char *title, const char *reading) {
    page_heading(out, 2, title);
    page_paragraph(out, "reading", reading);
}

const char *page_figure(char (&text)[32], Figure f, int decimals) {
    if (f.known) return decimal_comma(text, f.value, decimals);
    std::snprintf(text, sizeof text, "sin dato");
    return text;
}

void page_scale_row(const Writer &out, const Scale &scale) {
    write_format(out, "<tr><td>");
    write_text_format(out, "Rayo %d, %s (%s)", scale.ray, scale_kind_name(scale.kind), scale.name);
    write_format(out, "</td>");
}

void page_cell(const Writer &out, long long sheets) {
    write_format(out, "%s", sheets < few_sheets ? "<td class=\"few\">" : "<td>");
}
