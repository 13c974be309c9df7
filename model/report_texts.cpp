// Wording of the results report: the headings that need Latin-1 letters, the title
// block, the paragraphs that open the sections and the closing thanks.
#include "model/report_texts.h"
#include "model/bank.h"
#include "text/cp437.h"

// Code page 437 has no capital Ó, Á or Í, so these three headings are Latin-1, unlike the other
// texts here. Output that expects code page 437 would show Ó (0xD3) as a box-drawing character.
const char *const demographics_heading = "INFORMACIÓN DEMOGRÁFICA"_latin1;
// The Í is byte 0xCD in Latin-1, which code page 437 shows as a double horizontal line.
const char *const ray_lines_heading    = "LÍNEAS DE RAYO"_latin1;
// Written in lower case the á would exist in code page 437, which is why the explanation of this
// section can use that encoding.
const char *const aspirations_heading  = "ASPIRACIONES MÁS ELEVADAS"_latin1;

// Back to code page 437: its ó is byte 0xA2, not the 0xF3 of Latin-1, so this text and the
// headings above cannot share one conversion.
const char *const authors_notice =
    "Cuestionario y textos de interpretación: equipo de investigación del ORVA."_cp437;

// A comma ends a paragraph; adjacent literals without one are joined, and the suffix on the last
// piece applies to the whole. Each piece that continues ends in a blank, or two words would run
// together. The pair of "~" marks bold, as in the ray type labels, so both must stay.
constexpr const char *introduction_paragraphs[introduction_paragraph_count] = {
    "Este informe presenta sus resultados en ~VELTRANO, versión III~ (el ORVA III), un "
    "cuestionario que describe la psicología de una persona en términos de los siete rayos. "
    "Según la psicología esotérica, los siete rayos son las siete energías sutiles, o "
    "corrientes de cualidad, que dan forma a todo lo que existe, y cada una imprime su sello "
    "en la manera de pensar, de sentir y de actuar. A partir de sus respuestas a las "
    "afirmaciones, el cuestionario estima con qué intensidad se expresa en usted cada rayo, "
    "ahora y en el pasado; las aspiraciones y los rasgos que usted clasificó completan esa "
    "imagen."_cp437,

    "De todas las influencias cósmicas que actúan sobre el ser humano, como las de los signos "
    "y los planetas que estudia la astrología, este cuestionario se ocupa solo de los siete "
    "rayos. Por eso sus resultados no pretenden dar una imagen completa de la persona, sino un "
    "punto de partida para la reflexión: léalos con discernimiento y compárelos con lo que usted "
    "sabe de su propia manera de ser."_cp437,
};
// Catches a comma lost between paragraphs: the two would merge into one and leave the last slot
// null.
static_assert(row_given(introduction_paragraphs[introduction_paragraph_count - 1]),
              "an introduction paragraph is missing");

// The wording fixes the layout of the section: the ranked list comes first, then the table
// comparing both passes.
const char *const aspirations_explanation =
    "Las aspiraciones nacen de la atracción que el Alma ejerce sobre la personalidad, a la que "
    "eleva hacia metas más altas. Las que usted puso en los primeros puestos suelen señalar "
    "los rayos de su Alma y de su personalidad; las de los últimos puestos, rayos que apenas "
    "están presentes en su sistema de energías. Conviene recordar, sin embargo, que algunas "
    "aspiraciones son compensatorias: idealizan justamente la cualidad que falta. Las "
    "aspiraciones cambian además con el tiempo, y por eso la tabla que sigue a la lista compara "
    "su clasificación actual con la del pasado."_cp437;

// "Cinco" repeats trait_places in words, once for each pass, so a change to that constant has to
// be made here by hand.
const char *const traits_explanation =
    "En el ocultismo, los rasgos de esta sección se llaman espejismos e ilusiones. Son la "
    "expresión negativa de rayos cuya energía la persona todavía no sabe dirigir: la energía "
    "de un rayo no es buena ni mala, pero mal encauzada produce estos defectos. Por eso los "
    "rasgos que una persona elige suelen apuntar a rayos de su carta de rayos actual o de "
    "una carta anterior. La tabla que sigue a la lista muestra los cinco rasgos que usted "
    "eligió para el presente y los cinco que eligió para el pasado."_cp437;

// The seven answers are ratings 1 to 7; 0 means unanswered and is not among them. The quoted
// answer names have to match the labels of answer_scale, or the reader will not find them in the
// tables.
constexpr const char *patterns_explanations[patterns_paragraph_count] = {
    "Las tablas de esta sección cuentan cuántas veces dio usted cada una de las siete "
    "respuestas posibles a las afirmaciones de cada rayo, primero para el presente y luego "
    "para el pasado. Estas tendencias completan lo que dicen los porcentajes de los gráficos: "
    "dos rayos con el mismo porcentaje pueden haber llegado a él de maneras muy distintas, uno "
    "con respuestas moderadas y otro con respuestas extremas. La columna Total y la barra de "
    "cada fila muestran además su estilo general al responder, más rotundo o más "
    "matizado."_cp437,

    "Muchas respuestas \"Definitivamente Verdadero\" en las afirmaciones de un rayo indican que "
    "ese rayo ocupa un lugar destacado en su psicología. Cuando un mismo rayo reúne a la vez "
    "muchas respuestas \"Definitivamente Verdadero\" y muchas \"Definitivamente Falso\", es "
    "probable que usted se identifique con uno de sus dos tipos y no con el otro: compare "
    "entonces esta tabla con los gráficos de los tipos de rayo."_cp437,
};
// Only the count is tested; paragraphs in the wrong order would pass.
static_assert(row_given(patterns_explanations[patterns_paragraph_count - 1]),
              "a patterns paragraph is missing");

// The 141 is typed out and does not follow statement_count. The letter is said to appear "a veces"
// because statement_type_letter gives an empty string for some statements.
const char *const statement_answers_explanation =
    "Aquí encontrará las 141 afirmaciones del cuestionario, cada una con su número y su rayo; "
    "la letra que a veces sigue al rayo (por ejemplo, \"Rayo 3a\") indica que la afirmación "
    "mide el tipo A o el tipo B de ese rayo. Después de la lista vienen sus respuestas, primero "
    "las actuales (ACTUALMENTE) y luego las del pasado (ANTERIORMENTE): una tabla da la "
    "respuesta junto al número de cada afirmación, y unas líneas agrupan los números según la "
    "respuesta recibida. Así podrá encontrar lo que contestó a cualquier afirmación, ahora y en "
    "el pasado."_cp437;

// Stops in mid-sentence with a blank, so that the address can follow directly.
const char *const thanks_before_address =
    "Gracias por completar el ORVA III. Al terminar la prueba debería haberse abierto una "
    "ventana de correo electrónico con sus resultados: le rogamos que envíe ese mensaje a "_cp437;

// Opens with the full stop that ends the sentence begun before the address. It also speaks of the
// text that follows, so the results to be copied have to come after it.
const char *const thanks_after_address =
    ". Sus resultados se tratarán de forma confidencial y solo se usarán para el análisis "
    "estadístico, para la investigación y para mejorar las próximas versiones del "
    "cuestionario. Si no apareció ninguna ventana de correo, puede enviar este archivo de "
    "resultados por correo electrónico, o bien copiar el texto que sigue y pegarlo en un "
    "mensaje dirigido a esa misma dirección."_cp437;
