// Results delivery: the text and HTML reports, the viewer for them, and the e-mail
// request that carries the raw answers to the results address.
#include "delivery/delivery.h"

#include "delivery/mailto.h"
#include "model/settings.h"
#include "output/writer.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/opener.h"
#include "platform/terminal.h"
#include "report/report.h"
#include "savefile/savefile.h"
#include "text/cp437.h"

#include <cstdio>

namespace {

inline constexpr const char *text_report_name = "orva3.txt";
inline constexpr const char *html_report_name = "orva3.htm";

// Writes the report in `form` to the new file `name`, which takes the name only once
// it is whole on disk; false when it cannot be created or any of it failed to reach
// the disk (a full disk), which the person is told as for a file that could not be
// created. A report is made again from the answers at any time, so it skips the wait
// for the disk that the save file takes.
bool write_report_file(const char *name, LineEnds ends, OutputForm form, CharacterSet characters) {
    Replacement file;
    if (!begin_replacement(file, name, ends)) return false;
    Writer out = {file.stream, form, characters};
    begin_document(out, logo_image_address);
    write_report(out);
    end_document(out);
    return finish_replacement(file, false);
}

// Writes the report alone to "orva3.txt", in the character set of the system's text
// files; false when it cannot be written.
bool write_text_report() {
    bool utf8 = text_file_charset() == TextCharset::Utf8;
    return write_report_file(text_report_name, LineEnds::System, OutputForm::text,
                             utf8 ? CharacterSet::utf8 : CharacterSet::latin1);
}

// Writes the report as a page, under the logo, to "orva3.htm"; false when it cannot
// be written. The page is pure ASCII with line feeds, the same file on every system.
bool write_html_report() {
    return write_report_file(html_report_name, LineEnds::LineFeed, OutputForm::html,
                             CharacterSet::cp437);
}

// Which reports reached the person's eyes.
struct Shown {
    bool html;
    bool text;
};

// With no desktop at all there is no browser to fail: the text report goes to the
// terminal's pager, and the person is told so without an error.
Shown show_report_in_terminal() {
    if (show_with_pager(text_report_name, "AVISO: Sus resultados se muestran a continuación; "
                                          "para volver al programa, pulse q.\n"_cp437)) {
        console_print("AVISO: No hay un navegador en esta sesión; sus resultados se mostraron "
                      "en la terminal.\n"_cp437);
        return {false, true};
    }
    console_print("AVISO: No hay un navegador en esta sesión.\n"_cp437);
    return {false, false};
}

// Shows the HTML report, or the text report when no browser takes it.
Shown show_report() {
    if (!desktop_available()) return show_report_in_terminal();
    if (open_with_desktop(html_report_name)) {
        console_printf("AVISO: Navegador inicializado para mostrar el archivo HTML de resultados "
                       "orva3.htm\n");
        return {true, false};
    }
    console_print("ERROR: ¡No fue posible inicializar el navegador HTML!\n"_cp437);
    if (open_with_desktop(text_report_name)) {
        console_printf("AVISO: Visor inicializado para mostrar el archivo de texto de resultados "
                       "orva3.txt\n");
        return {false, true};
    }
    console_print("ERROR: ¡No fue posible inicializar el visor de texto!\n"_cp437);
    return {false, false};
}

// The absolute path of a file of the working directory; the bare name when the path
// cannot be told.
struct FullPath {
    char text[4096];
};

const char *full_path(const char *name, FullPath &path) {
    return absolute_path(name, path.text, sizeof path.text) ? path.text : name;
}

// Tells where a report stands that the person has not seen.
void tell_where_report_is(const char *name) {
    FullPath path;
    console_printf_names(
        CP437_FORMAT("AVISO: Sus resultados están en el archivo %s\n", full_path(name, path)));
}

void tell_message_composed() {
    console_printf(
        CP437_FORMAT("AVISO: Mensaje de correo electrónico redactado. Por favor envíe sus "
                     "resultados a: %s\n",
                     results_address));
}

// Composes the message in the mail program, whole and with the save file attached
// when this delivery wrote it; true when the mail program took it.
bool compose_whole_message(bool saved) {
    static char text[mail_text_size];
    char subject[mail_subject_size];
    compose_mail_text(text, subject);
    FullPath path;
    const char *attachment = saved ? full_path(save_file_name, path) : nullptr;
    return compose_in_mail_program(results_address, subject, text, attachment);
}

} // namespace

// When both fail, the save file can be sent by hand, if this delivery wrote it: an
// older one would carry older answers, or none at all.
void send_mail_request(bool saved) {
    if (compose_whole_message(saved)) return tell_message_composed();
    char mail_body[mail_body_size];
    char mail_address[mail_address_size];
    bool whole =
        compose_mail_body(mail_body, mail_body_limit(results_address, longest_opener_target()));
    bool fits = compose_mail_address(mail_address, results_address, mail_body);
    if (!whole)
        console_print("AVISO: El mensaje de correo electrónico lleva recortadas sus respuestas "
                      "más largas; las respuestas completas están al final del archivo "
                      "orva3.txt.\n"_cp437);
    FullPath path;
    if (fits && open_with_desktop(mail_address)) {
        tell_message_composed();
        // The message carries the answers cut, whatever the mail program makes of it:
        // the save file carries them whole.
        if (!whole && saved)
            console_printf_names("AVISO: Sus respuestas eran demasiado largas para el mensaje y "
                                 "se acortaron; adjunte el archivo %s al mensaje antes de "
                                 "enviarlo.\n",
                                 full_path(save_file_name, path));
    } else {
        if (desktop_available())
            console_print(
                "ERROR: ¡No fue posible inicializar su programa de correo electrónico!\n"_cp437);
        else
            console_print("AVISO: No hay un programa de correo en esta sesión.\n"_cp437);
        if (saved)
            console_printf_names("AVISO: Para enviarnos sus resultados, adjunte el archivo %s a "
                                 "un mensaje para %s\n",
                                 full_path(save_file_name, path), results_address);
    }
}

void deliver_results() {
    console_print(
        "AVISO: ¡Ha llegado al final de la prueba. Todos los reactivos han sido contestados!\n"_cp437);

    bool text_written = write_text_report();
    if (text_written)
        console_printf("AVISO: Creado el archivo de texto de resultados orva3.txt\n");
    else
        console_print(
            "ERROR: ¡No fue posible crear el archivo de texto de resultados orva3.txt!\n"_cp437);

    // Without a whole HTML report there is nothing to view: not even the text report
    // is opened.
    bool html_written = write_html_report();
    Shown shown       = {false, false};
    if (html_written) {
        console_printf("AVISO: Creado el archivo HTML de resultados orva3.htm\n");
        shown = show_report();
    } else {
        console_print(
            "ERROR: ¡No fue posible crear el archivo HTML de resultados orva3.htm!\n"_cp437);
    }
    // Over SSH or without a desktop the reports exist only as files: say where.
    if (!shown.html) {
        if (html_written) tell_where_report_is(html_report_name);
        if (text_written && !shown.text) tell_where_report_is(text_report_name);
    }
}
