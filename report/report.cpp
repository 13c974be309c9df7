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

__attribute__((format(printf, 2, 3))) const char *compose(Composed &line, const char *format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(line.text, sizeof line.text, format, args);
    va_end(args);
    return line.text;
}

void write_title_block() {
    Composed line;
    write_heading("RESULTADOS del ORVA III");
    write_line("ORVA III: Veltrano. Versión 3."_cp437);
    write_line(authors_notice);
    write_line(
        compose(line, CP437_FORMAT("Implementación del programa para PC: %s", program_date)));
    write_linked_text(form_text("Web: ", "Para más información visite: "_cp437), "", info_address,
                      "", false);
    end_line();
    for (const char *paragraph : introduction_paragraphs)
        write_paragraph(paragraph);
}

void write_demographics() {
    write_heading(demographics_heading);
    for (int item = 0; item < demographic_count; item++) {
        write_text(demographic_items[item].label);
        write_text(": ");
        write_typed_text(answer_sheet.demographic[item]);
        end_line();
    }
    end_line();
}

// The bold head line of a ranking table, in the fixed font of its rows.
void write_column_heads(const char *heads) {
    begin_fixed();
    begin_bold();
    write_line(heads);
    end_bold();
    end_fixed();
}

// The ranked choices of one row: `numbers` holds the current and the past choice,
// each shown as the choice's number and ray in the colour of that ray.
void write_choice_pair(const int (&numbers)[2], const char *lead, const char *number_format,
                       int (*ray_of)(int)) {
    for (int pass = 0; pass < pass_count; pass++) {
        if (pass > 0) write_text(", ");
        begin_color(ray_of(numbers[pass]));
        write_text(lead);
        write_format(number_format, numbers[pass], ray_of(numbers[pass]));
        end_color();
    }
}

int aspiration_ray(int number) { return aspirations[number - 1].ray; }
int trait_ray(int number) { return traits[number - 1].ray; }

void write_aspirations() {
    Composed line;
    write_heading(aspirations_heading);
    write_wrapped(aspirations_explanation);
    begin_list();
    for (int k = 0; k < aspiration_count; k++)
        write_list_item(aspirations[k].ray,
                        compose(line, CP437_FORMAT("Aspiración #%d (Rayo %d): %s", k + 1,
                                                   aspirations[k].ray, aspirations[k].text)));
    end_list();
    write_column_heads("CATEGORIA     ACTUALMENTE          ANTERIORMENTE");
    // Thirteen ranked places, then the aspiration that each ranking leaves over.
    for (int k = 1; k <= aspiration_places + 1; k++) {
        int numbers[2];
        for (int pass = 0; pass < pass_count; pass++)
            numbers[pass] = k <= aspiration_places
                                ? pass_answer(answer_sheet.aspiration_picks[k - 1], pass)
                                : implied_last_aspiration(answer_sheet, pass);
        if (numbers[0] < 1 || numbers[1] < 1) continue;
        begin_fixed();
        write_format("#%2d: ", k);
        write_choice_pair(numbers, "Aspiración "_cp437, "#%2d (Rayo %d)", aspiration_ray);
        end_fixed();
        end_line();
    }
    end_line();
}

void write_traits() {
    Composed line;
    write_heading("RASGOS A TRANSFORMAR");
    write_wrapped(traits_explanation);
    begin_list();
    for (int k = 0; k < trait_count; k++)
        write_list_item(traits[k].ray, compose(line, "Rasgo #%d (Rayo %d): %s", k + 1,
                                               traits[k].ray, traits[k].text));
    end_list();
    write_column_heads("CATEGORIA  ACTUALMENTE    ANTERIORMENTE");
    for (int k = 1; k <= trait_places; k++) {
        const AnswerPair &pick = answer_sheet.trait_picks[k - 1];
        int numbers[2]         = {pick.current, pick.past};
        if (numbers[0] < 1 || numbers[1] < 1) continue;
        begin_fixed();
        write_format("#%d: ", k);
        write_choice_pair(numbers, "", "Rasgo #%2d (Rayo %d)", trait_ray);
        end_fixed();
        end_line();
    }
    end_line();
}

void write_pattern_table(const ResponsePattern &patterns, int pass) {
    Composed line;
    write_bold_line(pass_names[pass].title);
    begin_fixed();
    write_repeat(' ', 7);
    for (int ray = 1; ray <= ray_count; ray++) {
        begin_color(ray);
        write_text(compose(line, " R%d", ray));
        end_color();
    }
    write_text(" Total");
    end_fixed();
    end_line();
    for (int value = 1; value <= rating_count; value++) {
        begin_fixed();
        write_format("%d) %s:", value, answer_scale[value].abbreviation);
        for (int ray = 1; ray <= ray_count; ray++) {
            begin_color(ray);
            write_text(compose(line, "%3d", patterns.counts[value][ray][pass]));
            end_color();
        }
        int total = patterns.counts[value][0][pass];
        write_text(compose(line, "%4d", total));
        if (program_state.info_mode) write_format("/%d", statement_count);
        write_format("=%5.2f%%", pattern_percent(total));
        write_text(": ");
        end_fixed();
        // The bars lighten from black at "Definitivamente Verdadero" to light grey.
        write_share_bar(-32 * (value - 1), total, statement_count);
        end_line();
    }
    end_line();
}

void write_response_patterns() {
    write_heading("PATRONES DE RESPUESTA");
    for (const char *paragraph : patterns_explanations)
        write_paragraph(paragraph);
    ResponsePattern patterns = count_response_patterns(answer_sheet, statements);
    for (int pass = 0; pass < pass_count; pass++)
        write_pattern_table(patterns, pass);
}

// The ratings of one pass: a grid of ten statements a line, then for each answer
// value the statements that got it.
void write_answer_grid(int pass) {
    Composed line;
    write_bold_line(pass_names[pass].title);
    begin_fixed();
    for (int i = 0; i < statement_count; i++) {
        begin_color(statements[i].ray);
        write_text(compose(line, "%4d:%s", i + 1,
                           answer_scale[pass_answer(answer_sheet.ratings[i], pass)].abbreviation));
        end_color();
        if ((i + 1) % 10 == 0 || i + 1 == statement_count) end_line();
    }
    end_fixed();
    end_line();
    for (int value = 1; value <= rating_count; value++) {
        write_format("%d) %s:", value, answer_scale[value].abbreviation);
        for (int i = 0; i < statement_count; i++) {
            if (pass_answer(answer_sheet.ratings[i], pass) != value) continue;
            begin_color(statements[i].ray);
            write_text(compose(line, " %d", i + 1));
            end_color();
        }
        end_line();
    }
}

void write_statement_answers() {
    Composed line;
    write_heading("RESPUESTAS A LAS AFIRMACIONES");
    write_wrapped(statement_answers_explanation);
    begin_list();
    for (int i = 0; i < statement_count; i++) {
        const Statement &statement = statements[i];
        write_list_item(
            statement.ray,
            compose(line, CP437_FORMAT("Afirmación #%d (Rayo %d%s): %s", i + 1, statement.ray,
                                       statement_type_letter(statement), statement.text)));
    }
    end_list();
    begin_fixed();
    for (int value = 1; value <= rating_count; value++)
        write_line(compose(line, "%d) %s = %s.", value, answer_scale[value].abbreviation,
                           answer_scale[value].label));
    end_fixed();
    end_line();
    for (int pass = 0; pass < pass_count; pass++) {
        write_answer_grid(pass);
        if (pass == CURRENT_PASS) end_line();
    }
    end_line();
}

void write_closing() {
    write_heading("FIN DE LOS RESULTADOS");
    write_linked_text(thanks_before_address, "mailto:", results_address, thanks_after_address,
                      true);
    // The raw answers, for a person whose mail program did not open: only a report
    // file carries them.
    if (!sink_is_console()) {
        begin_quote();
        begin_fixed();
        begin_color(-128);
        write_wrapped("[Empieza la sección de texto para enviar por correo electrónico.]"_cp437);
        write_answers(program_state.sink, true);
        write_wrapped("[Finaliza la sección del texto para enviar por correo electrónico.]"_cp437);
        end_color();
        end_fixed();
        end_quote();
    }
    write_linked_text(
        "El ORVA III se ofrece de forma gratuita y está respaldado por contribuciones "
        "voluntarias. Si desea contribuir y ayudar a continuar el trabajo, visite "_cp437,
        "", donation_address, ". ¡Gracias!"_cp437, false);
}

} // namespace

void write_report() {
    RayScores scores = score_ratings(answer_sheet, statements);
    write_title_block();
    write_demographics();
    write_ray_charts(scores);
    write_aspirations();
    write_traits();
    write_response_patterns();
    write_statement_answers();
    write_closing();
}
