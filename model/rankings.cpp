// The texts ranked in parts 3 and 4: the 14 aspirations (two per ray, rays 1 to 7 twice)
// and the 28 traits to transform (four per ray).
#include "model/bank.h"
#include "text/cp437.h"

// clang-format off
constexpr Aspiration aspirations[aspiration_count] = {
    //  no.    ray  text
    /*  1 */ {1, "Hacer que el bien prevalezca con una voluntad firme y un poder que no se doblega."_cp437},
    /*  2 */ {2, "Amar a todos los seres con sabiduría, comprendiendo a cada uno tal como es."_cp437},
    /*  3 */ {3, "Comprender el gran Plan de la evolución y colaborar con él mediante una actividad inteligente."_cp437},
    /*  4 */ {4, "Llegar a la armonía a través del conflicto, uniendo en una síntesis lo que parecía irreconciliable."_cp437},
    /*  5 */ {5, "Descubrir la verdad mediante el conocimiento exacto y la investigación paciente."_cp437},
    /*  6 */ {6, "Consagrar la vida por completo a un ideal elevado."_cp437},
    /*  7 */ {7, "Manifestar en la tierra un orden nuevo que refleje el mundo espiritual: \"como es arriba, es abajo\"."_cp437},
    /*  8 */ {1, "Guiar a otros con valor y autoridad hacia un propósito superior."_cp437},
    /*  9 */ {2, "Enseñar y sanar, acompañando a cada persona hasta que despierte en ella su propia sabiduría."_cp437},
    /* 10 */ {3, "Desarrollar una mente amplia y flexible, capaz de abarcar todas las posibilidades."_cp437},
    /* 11 */ {4, "Crear por medio del arte una belleza que conmueva y ennoblezca a quien la contempla."_cp437},
    /* 12 */ {5, "Conocer las leyes de la naturaleza y aplicarlas en beneficio de la humanidad."_cp437},
    /* 13 */ {6, "Alcanzar la unión con lo divino por el camino de la devoción."_cp437},
    /* 14 */ {7, "Hacer de cada acto de la vida diaria un ritual cumplido con orden y con ritmo."_cp437},
};

// Position is identity: the number a person types, and the one kept in trait_picks, is the index
// plus 1, and trait_text turns it back with traits[number - 1]. Typing 11 reads traits[10],
// "Orgullo", ray 1. Moving or inserting a row therefore gives stored answers another meaning, and
// the numbers in the margin are comments that the compiler does not compare with the positions.
// The rays follow no cycle here, whereas in the aspirations number 9 gives (9 - 1) % 7 + 1 = 2; so
// a trait's ray has to be read from its row. A "<" in a text would be taken for a tag by
// print_wrapped.
constexpr Trait traits[trait_count] = {
    //  no.    ray  text
    /*  1 */ {7, "Rigidez: aplicar las normas igual en todos los casos, aunque la situación pida otra cosa."_cp437},
    /*  2 */ {6, "Intransigencia: creer que el propio camino es el único válido."_cp437},
    /*  3 */ {5, "Crítica excesiva: buscar defectos en todo lo que se examina."_cp437},
    /*  4 */ {4, "Conflicto interior: dudar entre deseos opuestos hasta quedarse sin fuerzas."_cp437},
    /*  5 */ {7, "Formalismo: cuidar tanto lo externo que se pierde de vista el sentido."_cp437},
    /*  6 */ {6, "Idealismo irreal: descuidar las tareas de cada día por soñar con un mundo perfecto."_cp437},
    /*  7 */ {7, "Superstición: creer en la \"magia\" de los rituales como si bastaran por sí solos."_cp437},
    /*  8 */ {5, "Frialdad: responder con análisis cuando otra persona busca comprensión."_cp437},
    /*  9 */ {3, "Intriga: conseguir lo que se quiere por caminos indirectos en lugar de pedirlo abiertamente."_cp437},
    /* 10 */ {2, "Temor: preocuparse sin cesar por lo que pueda salir mal."_cp437},
    /* 11 */ {1, "Orgullo: resistirse a admitir un error o una debilidad."_cp437},
    /* 12 */ {1, "Afán de control: querer que las cosas se hagan siempre a la propia manera."_cp437},
    /* 13 */ {2, "Susceptibilidad: tomar como algo personal cualquier crítica o desaire."_cp437},
    /* 14 */ {3, "Ajetreo constante: confundir \"estar ocupado\" con \"ser útil\"."_cp437},
    /* 15 */ {4, "Altibajos: pasar del entusiasmo al desánimo por cualquier motivo."_cp437},
    /* 16 */ {5, "Materialismo estrecho: descartar sin examen lo que no puede medirse."_cp437},
    /* 17 */ {6, "Lealtad ciega: seguir a un líder o a un maestro sin cuestionar lo que dice."_cp437},
    /* 18 */ {7, "Convencionalismo: juzgar a las personas por sus modales y su apariencia."_cp437},
    /* 19 */ {4, "Inercia: dejarlo todo \"para mañana\"."_cp437},
    /* 20 */ {6, "Vehemencia: acalorarse cuando alguien pone en duda las propias creencias."_cp437},
    /* 21 */ {3, "Enredo mental: complicar las cosas con razonamientos interminables en lugar de ir al grano."_cp437},
    /* 22 */ {3, "Dispersión: empezar muchas cosas y dejar la mayoría sin terminar."_cp437},
    /* 23 */ {2, "Autocompasión: sentir lástima por la propia situación en lugar de buscar una salida."_cp437},
    /* 24 */ {1, "Autosuficiencia: rechazar la ayuda de los demás, aunque haga falta."_cp437},
    /* 25 */ {1, "Dureza: olvidar los sentimientos de los demás cuando hay una meta que cumplir."_cp437},
    /* 26 */ {2, "Apego: aferrarse a las personas queridas sin dejarles espacio."_cp437},
    /* 27 */ {5, "Pedantería: corregir a los demás en detalles que no importan."_cp437},
    /* 28 */ {4, "Paz \"a cualquier precio\": ceder en lo esencial con tal de evitar un enfrentamiento."_cp437},
};
// clang-format on
static_assert(row_given(aspirations[aspiration_count - 1].text), "an aspiration is missing");
// Looking at the last slot is enough to notice a short table, since initialisers fill an array
// from the front and whatever is left over becomes zero. With 27 rows the table would still
// compile, and traits[27] would hold ray 0 and a null text, which print_lists would pass to
// snprintf as a string. A row too many needs no test, because the compiler rejects more
// initialisers than trait_count. Two rows in the wrong order, or a wrong ray, go unnoticed here.
// The table is constexpr rather than const so that this test can read it while compiling.
static_assert(row_given(traits[trait_count - 1].text), "a trait is missing");
