// The pieces that every section of the analysis report writes with: headings,
// paragraphs, figures with a decimal comma, the grey of the figures on few sheets.
#include "receiver/analysis_page.h"

#include "receiver/html_page.h"

void page_paragraph(std::FILE *out, const char *css_class, const char *text) {
    std::fprintf(out, "<p%s%s%s>", css_class ? " class=\"" : "", css_class ? css_class : "",
                 css_class ? "\"" : "");
    html_text(out, text);
    std::fputs("</p>\n", out);
}

void page_heading(std::FILE *out, int level, const char *text) {
    std::fprintf(out, "<h%d>", level);
    html_text(out, text);
    std::fprintf(out, "</h%d>\n", level);
}

void page_section(std::FILE *out, const char *title, const char *reading) {
    page_heading(out, 2, title);
    page_paragraph(out, "reading", reading);
}

const char *page_figure(char (&text)[32], Figure f, int decimals) {
    if (f.known) return decimal_comma(text, f.value, decimals);
    std::snprintf(text, sizeof text, "sin dato");
    return text;
}

void page_scale_row(std::FILE *out, const Scale &scale) {
    std::fputs("<tr><td>", out);
    html_format(out, "Rayo %d, %s (%s)", scale.ray, scale_kind_name(scale.kind), scale.name);
    std::fputs("</td>", out);
}

void page_cell(std::FILE *out, long long sheets) {
    std::fputs(sheets < few_sheets ? "<td class=\"few\">" : "<td>", out);
}
