// The texts ranked in parts 3 and 4: the 14 aspirations (two per ray, rays 1 to 7 twice)
// and the 28 traits to transform (four per ray).
#include "model/bank.h"
#include "output/cp437.h"

// clang-format off
const Aspiration aspirations[aspiration_count] = {
    //  no.    ray  text
    /*  1 */ {1, "Expresar la voluntad al servicio del bien, con un poder y una firmeza inquebrantables."_cp437},
    /*  2 */ {2, "Amar a todos los seres con un amor incluyente y sabio."_cp437},
    /*  3 */ {3, "Comprender el Plan divino y colaborar con él mediante una actividad inteligente."_cp437},
    /*  4 */ {4, "Crear belleza y armonía allí donde hay conflicto."_cp437},
    /*  5 */ {5, "Descubrir la verdad mediante el conocimiento exacto y la investigación paciente."_cp437},
    /*  6 */ {6, "Consagrar la vida por completo a un ideal elevado."_cp437},
    /*  7 */ {7, "Manifestar en la tierra un orden nuevo que refleje el mundo espiritual: \"como es arriba, es abajo\"."_cp437},
    /*  8 */ {1, "Guiar a otros con valor y autoridad hacia un propósito superior."_cp437},
    /*  9 */ {2, "Enseñar y sanar, ayudando a cada persona a descubrir la verdad por sí misma."_cp437},
    /* 10 */ {3, "Desarrollar una mente amplia y flexible, capaz de abarcar todas las posibilidades."_cp437},
    /* 11 */ {4, "Expresar por medio del arte la belleza de lo divino."_cp437},
    /* 12 */ {5, "Conocer las leyes que rigen la naturaleza y ponerlas al servicio de la humanidad."_cp437},
    /* 13 */ {6, "Alcanzar la unión con lo divino por el camino de la devoción."_cp437},
    /* 14 */ {7, "Hacer de cada acto de la vida diaria un ritual consagrado."_cp437},
};

const Trait traits[trait_count] = {
    //  no.    ray  text
    /*  1 */ {7, "Rigidez: apego excesivo a las normas y los reglamentos."_cp437},
    /*  2 */ {6, "Fanatismo: creer que el propio camino es el único verdadero."_cp437},
    /*  3 */ {5, "Espíritu crítico excesivo, que busca defectos en todo."_cp437},
    /*  4 */ {4, "Lucha interior constante que consume la energía."_cp437},
    /*  5 */ {7, "Obsesión por la forma externa, olvidando el espíritu que debe expresar."_cp437},
    /*  6 */ {6, "Intolerancia hacia quienes piensan o creen de otra manera."_cp437},
    /*  7 */ {7, "Superstición: creer en la \"magia\" de los rituales como si bastaran por sí solos."_cp437},
    /*  8 */ {5, "Frialdad emocional y distancia en el trato con los demás."_cp437},
    /*  9 */ {3, "Manipulación: mover a las personas como piezas para lograr los propios fines."_cp437},
    /* 10 */ {2, "Miedo y ansiedad ante lo que pueda suceder."_cp437},
    /* 11 */ {1, "Orgullo y sentimiento de superioridad."_cp437},
    /* 12 */ {1, "Afán de dominar y controlar a los demás."_cp437},
    /* 13 */ {2, "Hipersensibilidad ante la menor crítica o el menor desaire."_cp437},
    /* 14 */ {3, "Ajetreo constante: confundir \"estar ocupado\" con \"ser útil\"."_cp437},
    /* 15 */ {4, "Cambios de humor bruscos e imprevisibles."_cp437},
    /* 16 */ {5, "Materialismo estrecho: negar todo lo que no puede medirse."_cp437},
    /* 17 */ {6, "Lealtad ciega, que sigue al líder o al maestro sin ningún discernimiento."_cp437},
    /* 18 */ {7, "Convencionalismo: juzgar a las personas por sus modales y su apariencia."_cp437},
    /* 19 */ {4, "Inercia: dejarlo todo \"para mañana\"."_cp437},
    /* 20 */ {6, "Violencia de sentimientos: reacciones desmedidas en defensa de lo que se cree."_cp437},
    /* 21 */ {3, "Astucia y doblez: torcer la verdad cuando conviene."_cp437},
    /* 22 */ {3, "Dispersión: empezar muchas cosas y no terminar ninguna."_cp437},
    /* 23 */ {2, "Autocompasión: sentir lástima de uno mismo."_cp437},
    /* 24 */ {1, "Aislamiento: mantenerse a distancia de todos, sin necesitar a nadie."_cp437},
    /* 25 */ {1, "Dureza e insensibilidad ante el sufrimiento ajeno."_cp437},
    /* 26 */ {2, "Apego excesivo a las personas queridas, que no las deja ser libres."_cp437},
    /* 27 */ {5, "Arrogancia intelectual y desprecio por quien sabe menos."_cp437},
    /* 28 */ {4, "Buscar la paz \"a cualquier precio\", aun a costa de ceder en lo esencial."_cp437},
};
// clang-format on
static_assert(sizeof aspirations / sizeof aspirations[0] == aspiration_count);
static_assert(sizeof traits / sizeof traits[0] == trait_count);
