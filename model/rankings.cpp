// The texts ranked in parts 3 and 4: the 14 aspirations (two per ray, rays 1 to 7 twice)
// and the 28 traits to transform (four per ray).
#include "model/bank.h"
#include "output/cp437.h"

// clang-format off
const Aspiration aspirations[aspiration_count] = {
    //  no.    ray  text
    /*  1 */ {1, "Hacer que el bien prevalezca con una voluntad firme y un poder que no se doblega."_cp437},
    /*  2 */ {2, "Amar a todos los seres con un amor incluyente y sabio."_cp437},
    /*  3 */ {3, "Comprender el gran Plan de la evolución y colaborar con él mediante una actividad inteligente."_cp437},
    /*  4 */ {4, "Llegar a la armonía a través del conflicto, haciendo que de la lucha entre opuestos nazca la paz."_cp437},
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

const Trait traits[trait_count] = {
    //  no.    ray  text
    /*  1 */ {7, "Rigidez: apego excesivo a las normas y los reglamentos."_cp437},
    /*  2 */ {6, "Fanatismo: creer que el propio camino es el único verdadero."_cp437},
    /*  3 */ {5, "Crítica excesiva: buscar defectos en todo lo que se examina."_cp437},
    /*  4 */ {4, "Conflicto interior: una lucha constante que consume la energía."_cp437},
    /*  5 */ {7, "Formalismo: cuidar la forma externa y olvidar el espíritu que debe expresar."_cp437},
    /*  6 */ {6, "Idealismo irreal: vivir pendiente de un ideal lejano y descuidar las tareas concretas de cada día."_cp437},
    /*  7 */ {7, "Superstición: creer en la \"magia\" de los rituales como si bastaran por sí solos."_cp437},
    /*  8 */ {5, "Frialdad: tratar a las personas como objetos de análisis, sin calor humano."_cp437},
    /*  9 */ {3, "Manipulación: mover a las personas como piezas, sin que lo noten, para lograr los propios fines."_cp437},
    /* 10 */ {2, "Temor: miedo y ansiedad ante lo que pueda suceder."_cp437},
    /* 11 */ {1, "Orgullo: no admitir nunca un error ni una debilidad."_cp437},
    /* 12 */ {1, "Afán de dominio: imponer la propia voluntad y querer controlarlo todo."_cp437},
    /* 13 */ {2, "Hipersensibilidad: sentirse herido por la menor crítica o el menor desaire."_cp437},
    /* 14 */ {3, "Ajetreo constante: confundir \"estar ocupado\" con \"ser útil\"."_cp437},
    /* 15 */ {4, "Inestabilidad: cambios de humor bruscos e imprevisibles."_cp437},
    /* 16 */ {5, "Materialismo estrecho: negar todo lo que no puede medirse."_cp437},
    /* 17 */ {6, "Lealtad ciega: seguir al líder o al maestro sin ningún discernimiento."_cp437},
    /* 18 */ {7, "Convencionalismo: juzgar a las personas por sus modales y su apariencia."_cp437},
    /* 19 */ {4, "Inercia: dejarlo todo \"para mañana\"."_cp437},
    /* 20 */ {6, "Violencia de sentimientos: reacciones desmedidas en defensa de lo que se cree."_cp437},
    /* 21 */ {3, "Enredo mental: complicar las cosas con razonamientos interminables en lugar de ir al grano."_cp437},
    /* 22 */ {3, "Dispersión: empezar muchas cosas y no terminar ninguna."_cp437},
    /* 23 */ {2, "Autocompasión: sentir lástima de uno mismo."_cp437},
    /* 24 */ {1, "Autosuficiencia: creer que no se necesita a nadie y rechazar toda ayuda."_cp437},
    /* 25 */ {1, "Dureza: pasar por encima de los sentimientos ajenos para lograr un fin."_cp437},
    /* 26 */ {2, "Apego: aferrarse a las personas queridas sin dejarlas ser libres."_cp437},
    /* 27 */ {5, "Arrogancia intelectual: despreciar a quien sabe menos."_cp437},
    /* 28 */ {4, "Paz \"a cualquier precio\": ceder en lo esencial con tal de evitar un enfrentamiento."_cp437},
};
// clang-format on
static_assert(sizeof aspirations / sizeof aspirations[0] == aspiration_count);
static_assert(sizeof traits / sizeof traits[0] == trait_count);
