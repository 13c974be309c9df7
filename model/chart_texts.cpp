// Wording of the ray charts: what the charts measure, how to read them, and the
// fourteen ray types that the ray-types charts score.
#include "model/chart_texts.h"
#include "output/cp437.h"

// Shown texts with accented letters carry the _cp437 suffix, as the program's texts are held in
// code page 437; a new paragraph with accents needs it too. A pair of tildes encloses a phrase, as
// in the third paragraph, so an edit must keep both. The array's length comes from
// ray_types_paragraph_count: with fewer strings than that the last entries would be null pointers,
// and with more it would not compile, so text and count change together. The strings are literals
// that live as long as the program, and nobody frees them.
const char *const ray_types_paragraphs[ray_types_paragraph_count] = {
    "El ORVA III pone un énfasis especial en los dos tipos, o subtipos, principales de cada rayo. Un mismo rayo se expresa de maneras muy distintas según la persona, y muchas de las afirmaciones del test se escribieron para distinguir entre esas dos formas de expresión, y no solo para medir la fuerza del rayo en general."_cp437,
    "Es muy posible obtener una puntuación alta en uno de los tipos de un rayo y una puntuación baja en el otro. Alguien puede mostrar con claridad la firmeza del primer rayo sin apenas rasgos de su lado destructivo, o la armonía del cuarto rayo sin el conflicto dramático que a menudo la acompaña. Por eso la puntuación general de un rayo puede ocultar diferencias importantes que estos gráficos sacan a la luz."_cp437,
    "Algunas personas que han realizado el test encuentran los gráficos de tipos de rayo ~aún más reveladores~ que los gráficos de rayos, porque muestran con más detalle la manera concreta en que cada energía se manifiesta en su vida."_cp437,
};
static_assert(sizeof ray_types_paragraphs / sizeof ray_types_paragraphs[0] ==
              ray_types_paragraph_count);

// Ends in a colon because it introduces the entries of ray_type_items, which run ray by ray, type
// A before type B: seven rays with two types each give the fourteen it speaks of. That number is
// written out in the prose twice, so a change to ray_type_count does not reach it and the sentence
// has to be edited by hand. The number that opens each entry is the colour, and it equals the ray
// named in the label, 1 for both R1A and R1B.
const char *const ray_types_list_intro =
    "Cada gráfico de tipos de rayo tiene catorce escalas de barras, dos tipos principales por rayo. Encontrará descripciones detalladas de cada tipo en los escritos de Valdrane sobre la psicología de los siete rayos. Estos son los catorce tipos:"_cp437;

// clang-format off
const RayTypeItem ray_type_items[ray_type_count] = {
    // colour  label, type name and description
    {1, "~R1A:~ El Tipo Fuerte y Firme del primer rayo. Su voluntad es constante y difícil de doblegar: sostiene sus decisiones, resiste la adversidad sin ceder y da estabilidad a quienes lo rodean en los momentos de crisis."_cp437},
    {1, "~R1B:~ El Tipo Destructivo del primer rayo. Tiende a romper con lo viejo, a barrer los obstáculos y a poner fin a lo que ya no sirve; su franqueza y su fuerza pueden resultar cortantes, incluso implacables."_cp437},
    {2, "~R2A:~ El Tipo Amor Puro de R2. Irradia un amor cálido e incluyente; comprende, acoge y protege a los demás, y encuentra su mayor satisfacción en cuidar, consolar y sanar."_cp437},
    {2, "~R2B:~ El Tipo Sabiduría de R2. Busca el sentido profundo de las cosas; une el conocimiento con la comprensión y enseña o aconseja con una visión amplia y paciente."_cp437},
    {3, "~R3A:~ El Tipo Pensamiento Abstracto de R3. Disfruta de las ideas por sí mismas: la filosofía, la teoría y los grandes sistemas de pensamiento; su mente se mueve con soltura entre conceptos complejos."_cp437},
    {3, "~R3B:~ El Tipo Comercial y Activo de R3. Es práctico, hábil y muy activo; planifica, negocia y atiende muchos asuntos a la vez, con un agudo sentido de la oportunidad."_cp437},
    {4, "~R4A:~ El Tipo Armonía y Belleza de R4. Busca la armonía en su entorno y en sus relaciones; es muy sensible al arte y a la belleza, y tiene el don de reconciliar a quienes están enfrentados."_cp437},
    {4, "~R4B:~ El Tipo Dramático y Conflictivo de R4. Vive con gran intensidad, entre altibajos de ánimo y tensiones interiores; el conflicto y el drama forman parte de su camino hacia la armonía."_cp437},
    {5, "~R5A:~ El Tipo Analítico y Discriminativo de R5. Observa con precisión, razona con lógica y distingue matices finos; busca la verdad a través de la prueba y del análisis riguroso."_cp437},
    {5, "~R5B:~ El Tipo Mecánico e Inventivo de R5. Le atraen los mecanismos, las herramientas y las soluciones técnicas; aprende desmontando, reparando, construyendo e inventando."_cp437},
    {6, "~R6A:~ El Tipo Devoto de R6. Se entrega con devoción a un ideal, a un maestro o a una causa; su fe es profunda y está dispuesto a sacrificarse por aquello que ama."_cp437},
    {6, "~R6B:~ El Tipo Ardoroso y Ferviente de R6. Actúa con fervor y vehemencia; defiende sus convicciones con pasión y puede volverse intransigente con quienes no las comparten."_cp437},
    {7, "~R7A:~ El Tipo Altamente Organizado de R7. Aprecia el orden, el ritmo y los procedimientos claros; organiza el tiempo, el espacio y el trabajo con cuidado y constancia."_cp437},
    {7, "~R7B:~ El Tipo Transformador y Renovador de R7. Renueva las formas existentes: toma estructuras anticuadas y les da una forma nueva, más eficaz y más adecuada a su tiempo."_cp437},
};
// clang-format on
static_assert(sizeof ray_type_items / sizeof ray_type_items[0] == ray_type_count);

// Puts each of the seven rays in exactly one line: 1, 3, 5 and 7 in the hard one, 2, 4 and 6 in
// the soft one. The groups and the two colours, red and blue, are stated here in words only, so
// this text stays true just as long as the charts group and colour the rays in the same way; a
// change there has to be repeated here. Both line names stand between paired tildes.
const char *const ray_lines_paragraph =
    "Los siete rayos se agrupan en dos grandes líneas de energía. La ~línea dura~ parte del primer rayo y reúne también los rayos tercero, quinto y séptimo; la ~línea suave~ parte del segundo rayo y reúne también los rayos cuarto y sexto. Estos gráficos muestran cuánto predomina cada línea en usted: la línea dura aparece en rojo y la línea suave en azul."_cp437;

// One flat array for five views, in a fixed order: entries 0 to 4 belong to the current view, 5 to
// the past, 6 to the combined, 7 to the compared and 8 to the difference view. Only the comments
// mark the borders, so a paragraph added to the current view moves the later ones up by one, and
// code that picks them by index must follow. ACTUALMENTE and ANTERIORMENTE repeat the words of the
// rating and ranking prompts and should change with them. The last text fixes a direction: right
// of the centre is an increase, left a decrease.
const char *const rays_view_paragraphs[rays_view_paragraph_count] = {
    // Under the current view.
    "Este es uno de los gráficos más importantes del informe. Muestra siete elevaciones, una para cada rayo considerado en general, sin distinguir entre los tipos de cada rayo."_cp437,
    "No conviene estudiarlo de forma aislada: sus resultados cobran pleno sentido cuando se leen junto con los gráficos de tipos de rayo y de líneas de rayo, y con las aspiraciones y los rasgos que usted eligió."_cp437,
    "El gráfico puntúa las tendencias del momento presente, tal como usted describió su manera de ser ACTUALMENTE. Refleja los rayos que hoy se expresan con más fuerza, que no tienen por qué coincidir con los rayos de su Alma o de su personalidad."_cp437,
    "Para estudiarlo, fíjese primero en los dos o tres rayos más elevados y en el más bajo, y pregúntese en qué situaciones de su vida aparecen esas cualidades. Las diferencias de pocos puntos entre dos rayos tienen poca importancia; las diferencias grandes sí son significativas."_cp437,
    "Tenga en cuenta también que ciertos factores astrológicos, como un signo o un planeta destacado en su carta natal, pueden elevar la puntuación de un rayo sin que ese rayo sea uno de los que rigen su constitución."_cp437,
    // Under the past view.
    "Este gráfico muestra cómo se expresaban los rayos en algún momento de su pasado, según lo que usted recordó de su manera de ser ANTERIORMENTE."_cp437,
    // Under the combined view.
    "Este gráfico combina las respuestas actuales y las anteriores: muestra cómo las tendencias de su pasado se funden con las del presente en una sola imagen de conjunto."_cp437,
    // Under the compared view.
    "Este gráfico presenta juntas, rayo por rayo, las elevaciones globales de su pasado y de su presente, para que pueda ver de un vistazo qué rayos han ganado o perdido fuerza."_cp437,
    // Under the difference view.
    "Este gráfico muestra, en porcentaje, cuánto ha crecido o disminuido la intensidad de cada rayo desde su pasado hasta hoy. Las barras que se extienden hacia la derecha del centro indican un aumento, y las que se extienden hacia la izquierda, una disminución."_cp437,
};
static_assert(sizeof rays_view_paragraphs / sizeof rays_view_paragraphs[0] ==
              rays_view_paragraph_count);
