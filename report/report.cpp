// The results report, section by section: title, demographics, the ray charts,
// aspirations, traits, response patterns, the answers to the statements and the
// closing texts with the raw answers for the e-mail.
#include "report/report.h"

#include "model/bank.h"
#include "model/report_texts.h"
#include "model/settings.h"
#include "model/sheet.h"
#include "model/state.h"
#include "output/writer.h"
#include "report/charts.h"
#include "report/scoring.h"
#include "savefile/savefile.h"
#include "text/cp437.h"

#include <cstdarg>
#include <cstdio>

namespace {

// A line that carries numbers or inserted texts, formatted before it goes to the
// writer. The longest, the list item of a statement of 399 characters, stays well
// below the buffer.
struct Composed {
    char text[1024];
};

// Returns a pointer into `line`, so the text lasts only until the next compose on the same buffer
// or the end of the caller's scope. Two calls on one buffer within a single argument list would
// overwrite each other. The attribute lets the compiler check the arguments against the format,
// which is parameter 2.
__attribute__((format(printf, 2, 3))) const char *compose(Composed &line, const char *format, ...) {
    va_list args;
    va_start(args, format);
    // Bounded by the buffer: a longer text is cut at 1023 characters and still ends in a zero
    // byte.
    std::vsnprintf(line.text, sizeof line.text, format, args);
    va_end(args);
    return line.text;
}

void write_title_block(const Writer &out) {
    Composed line;
    write_heading(out, "RESULTADOS del ORVA III");
    write_line(out, "ORVA III: Veltrano. Versión 3."_cp437);
    write_line(out, authors_notice);
    write_line(
        out, compose(line, CP437_FORMAT("Implementación del programa para PC: %s", program_date)));
    write_linked_text(out, form_text(out, "Web: ", "Para más información visite: "_cp437), "",
                      info_address, "", false);
    end_line(out);
    for (const char *paragraph : introduction_paragraphs)
        write_paragraph(out, paragraph);
}

void write_demographics(const Writer &out) {
    write_heading(out, demographics_heading);
    for (int item = 0; item < demographic_count; item++) {
        write_text(out, demographic_items[item].label);
        write_text(out, ": ");
        write_typed_text(out, answer_sheet.demographic[item]);
        end_line(out);
    }
    end_line(out);
}

// The bold head line of a ranking table, in the fixed font of its rows.
void write_column_heads(const Writer &out, const char *heads) {
    begin_fixed(out);
    begin_bold(out);
    write_line(out, heads);
    end_bold(out);
    end_fixed(out);
}

// The ranked choices of one row: `numbers` holds the current and the past choice,
// each shown as the choice's number and ray in the colour of that ray.
void write_choice_pair(const Writer &out, const int (&numbers)[2], const char *lead,
                       const char *number_format, int (*ray_of)(int)) {
    for (int pass = 0; pass < pass_count; pass++) {
        if (pass > 0) write_text(out, ", ");
        begin_color(out, ray_of(numbers[pass]));
        write_text(out, lead);
        write_format(out, number_format, numbers[pass], ray_of(numbers[pass]));
        end_color(out);
    }
}

// Choice 1 is element 0, so a pick of 0, meaning no choice, would read before the array.
int aspiration_ray(int number) { return aspirations[number - 1].ray; }
int trait_ray(int number) { return traits[number - 1].ray; }

void write_aspirations(const Writer &out) {
    Composed line;
    write_heading(out, aspirations_heading);
    write_wrapped(out, aspirations_explanation);
    begin_list(out);
    for (int k = 0; k < aspiration_count; k++)
        write_list_item(out, aspirations[k].ray,
                        compose(line, CP437_FORMAT("Aspiración #%d (Rayo %d): %s", k + 1,
                                                   aspirations[k].ray, aspirations[k].text)));
    end_list(out);
    write_column_heads(out, "CATEGORIA     ACTUALMENTE          ANTERIORMENTE");
    // Thirteen ranked places, then the aspiration that each ranking leaves over.
    for (int k = 1; k <= aspiration_places + 1; k++) {
        int numbers[2];
        for (int pass = 0; pass < pass_count; pass++)
            numbers[pass] = k <= aspiration_places
                                ? pass_answer(answer_sheet.aspiration_picks[k - 1], pass)
                                : implied_last_aspiration(answer_sheet, pass);
        if (numbers[0] < 1 || numbers[1] < 1) continue;
        begin_fixed(out);
        write_format(out, "#%2d: ", k);
        write_choice_pair(out, numbers, "Aspiración "_cp437, "#%2d (Rayo %d)", aspiration_ray);
        end_fixed(out);
        end_line(out);
    }
    end_line(out);
}

void write_traits(const Writer &out) {
    Composed line;
    write_heading(out, "RASGOS A TRANSFORMAR");
    write_wrapped(out, traits_explanation);
    begin_list(out);
    for (int k = 0; k < trait_count; k++)
        write_list_item(
            out, traits[k].ray,
            compose(line, "Rasgo #%d (Rayo %d): %s", k + 1, traits[k].ray, traits[k].text));
    end_list(out);
    write_column_heads(out, "CATEGORIA  ACTUALMENTE    ANTERIORMENTE");
    for (int k = 1; k <= trait_places; k++) {
        const AnswerPair &pick = answer_sheet.trait_picks[k - 1];
        int numbers[2]         = {pick.current, pick.past};
        if (numbers[0] < 1 || numbers[1] < 1) continue;
        begin_fixed(out);
        write_format(out, "#%d: ", k);
        write_choice_pair(out, numbers, "", "Rasgo #%2d (Rayo %d)", trait_ray);
        end_fixed(out);
        end_line(out);
    }
    end_line(out);
}

void write_pattern_table(const Writer &out, const ResponsePattern &patterns, int pass) {
    Composed line;
    write_bold_line(out, pass_names[pass].title);
    begin_fixed(out);
    write_repeat(out, ' ', 7);
    for (int ray = 1; ray <= ray_count; ray++) {
        begin_color(out, ray);
        write_text(out, compose(line, " R%d", ray));
        end_color(out);
    }
    write_text(out, " Total");
    end_fixed(out);
    end_line(out);
    for (int value = 1; value <= rating_count; value++) {
        begin_fixed(out);
        write_format(out, "%d) %s:", value, answer_scale[value].abbreviation);
        for (int ray = 1; ray <= ray_count; ray++) {
            begin_color(out, ray);
            write_text(out, compose(line, "%3d", patterns.counts[value][ray][pass]));
            end_color(out);
        }
        int total = patterns.counts[value][0][pass];
        write_text(out, compose(line, "%4d", total));
        if (program_state.info_mode) write_format(out, "/%d", statement_count);
        write_format(out, "=%5.2f%%", pattern_percent(total));
        write_text(out, ": ");
        end_fixed(out);
        // The bars lighten from black at "Definitivamente Verdadero" to light grey.
        write_share_bar(out, -32 * (value - 1), total, statement_count);
        end_line(out);
    }
    end_line(out);
}

void write_response_patterns(const Writer &out) {
    write_heading(out, "PATRONES DE RESPUESTA");
    for (const char *paragraph : patterns_explanations)
        write_paragraph(out, paragraph);
    ResponsePattern patterns = count_response_patterns(answer_sheet, statements);
    for (int pass = 0; pass < pass_count; pass++)
        write_pattern_table(out, patterns, pass);
}

// The ratings of one pass: a grid of ten statements a line, then for each answer
// value the statements that got it.
void write_answer_grid(const Writer &out, int pass) {
    Composed line;
    write_bold_line(out, pass_names[pass].title);
    begin_fixed(out);
    for (int i = 0; i < statement_count; i++) {
        begin_color(out, statements[i].ray);
        write_text(out,
                   compose(line, "%4d:%s", i + 1,
                           answer_scale[pass_answer(answer_sheet.ratings[i], pass)].abbreviation));
        end_color(out);
        if ((i + 1) % 10 == 0 || i + 1 == statement_count) end_line(out);
    }
    end_fixed(out);
    end_line(out);
    for (int value = 1; value <= rating_count; value++) {
        write_format(out, "%d) %s:", value, answer_scale[value].abbreviation);
        for (int i = 0; i < statement_count; i++) {
            if (pass_answer(answer_sheet.ratings[i], pass) != value) continue;
            begin_color(out, statements[i].ray);
            write_text(out, compose(line, " %d", i + 1));
            end_color(out);
        }
        end_line(out);
    }
}

void write_statement_answers(const Writer &out) {
    Composed line;
    write_heading(out, "RESPUESTAS A LAS AFIRMACIONES");
    write_wrapped(out, statement_answers_explanation);
    begin_list(out);
    for (int i = 0; i < statement_count; i++) {
        const Statement &statement = statements[i];
        write_list_item(
            out, statement.ray,
            compose(line, CP437_FORMAT("Afirmación #%d (Rayo %d%s): %s", i + 1, statement.ray,
                                       statement_type_letter(statement), statement.text)));
    }
    end_list(out);
    begin_fixed(out);
    for (int value = 1; value <= rating_count; value++)
        write_line(out, compose(line, "%d) %s = %s.", value, answer_scale[value].abbreviation,
                                answer_scale[value].label));
    end_fixed(out);
    end_line(out);
    for (int pass = 0; pass < pass_count; pass++) {
        write_answer_grid(out, pass);
        if (pass == CURRENT_PASS) end_line(out);
    }
    end_line(out);
}

void write_closing(const Writer &out) {
    write_heading(out, "FIN DE LOS RESULTADOS");
    write_linked_text(out, thanks_before_address, "mailto:", results_address, thanks_after_address,
                      true);
    // The raw answers, for a person whose mail program did not open: only a report
    // file carries them.
    if (out.stream) {
        begin_quote(out);
        begin_fixed(out);
        begin_color(out, -128);
        write_wrapped(out,
                      "[Empieza la sección de texto para enviar por correo electrónico.]"_cp437);
        write_answer_lines(out, true);
        write_wrapped(out,
                      "[Finaliza la sección del texto para enviar por correo electrónico.]"_cp437);
        end_color(out);
        end_fixed(out);
        end_quote(out);
    }
    write_linked_text(
        out,
        "El ORVA III se ofrece de forma gratuita y está respaldado por contribuciones "
        "voluntarias. Si desea contribuir y ayudar a continuar el trabajo, visite "_cp437,
        "", donation_address, ". ¡Gracias!"_cp437, false);
}

} // namespace

void write_report(const Writer &out) {
    RayScores scores = score_ratings(answer_sheet, statements);
    write_title_block(out);
    write_demographics(out);
    write_ray_charts(out, scores);
    write_aspirations(out);
    write_traits(out);
    write_response_patterns(out);
    write_statement_answers(out);
    write_closing(out);
}
