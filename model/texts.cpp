// Wording of the interview's own paragraphs: the credits under the banner, the
// instructions, and the introductions of the two ranking parts.
#include "model/texts.h"
#include "text/cp437.h"

// Holds the interview's fixed wording as constants in code page 437. The two notices carry their
// own line breaks, while the instructions and introductions are single long lines that rely on
// wrapping when shown. Adjacent literals join before the suffix on the last one applies, so it
// covers the whole text.
const char *const credit_notice =
    "Cuestionario de los siete rayos de la psicología esotérica, elaborado por\n"
    "el equipo de investigación del ORVA. Su uso es libre y gratuito.\n"_cp437;

// The same date line opens the report's title block.
const char *const date_notice_format =
    CP437_FORMAT_TAKING("Implementación del programa para PC: %s.\n"
                        "Los resultados se envían por correo electrónico a: %s\n",
                        "", "");

// The quoted words are commands the person types, so they must match what the interview accepts.
// Each piece ends in a space because joining adds none.
const char *const instructions_text =
    "Escriba la respuesta a cada pregunta y luego presione <Entrar>. Cuando termine la última "
    "pregunta se abrirá una ventana del navegador con sus resultados. Si se equivoca, escriba "
    "\"deshacer\" para volver a la pregunta anterior. Escriba \"ayuda\" para ver los demás "
    "comandos, que le permiten revisar y cambiar las respuestas que ya ha dado."_cp437;

// The closing sentence promises the present first and then the past, the order in which
// `all_answered` looks for gaps. A line break added inside would count as an ordinary column in
// `write_wrapped`.
const char *const aspirations_intro_text =
    "A menudo se piensa que las aspiraciones nacen en la personalidad, pero es la atracción "
    "magnética del Alma la que las estimula. Una aspiración puede idealizar cualidades que "
    "todavía no forman parte de su sistema de energías, y entonces es compensatoria. También "
    "puede ocurrir que ya no aspire a sus metas de antes con la fuerza con que lo hacía en el "
    "pasado: por eso se le pedirá que ordene las aspiraciones dos veces, primero para el "
    "presente y luego para el pasado."_cp437;

// Avoid tildes and backquotes in these paragraphs: `write_text` takes them as bold and italic
// switches and drops them from plain text.
const char *const traits_intro_text =
    "En el ocultismo, estos rasgos se llaman espejismos e ilusiones: son las cualidades "
    "negativas que muestran las personas cuando están fuertemente influidas por rayos que "
    "todavía no pueden dominar. Las energías no son buenas ni malas en sí mismas, y todos "
    "tenemos rasgos negativos que transformar en positivos. Los rasgos que una persona elige "
    "suelen corresponder a los rayos de su carta de rayos actual o de una anterior (por "
    "ejemplo, de una encarnación previa)."_cp437;
