// The 27 questions of part 1, answered with free text: the prompt asked at the console,
// the label of the answer in the report and listing, and the answer of one fictitious
// respondent that the fill commands copy in.
#include "model/bank.h"
#include "text/cp437.h"

// ORDER `answer_columns` (receiver/table.cpp) names each question's column in the table.
// clang-format off
constexpr DemographicItem demographic_items[demographic_count] = {
    //  prompt                                                              label                                                          sample answer
    {"nombre completo"_cp437,                                        "Nombre"_cp437,                                                 "Ana María Ejemplo Muestra"_cp437},
    {"ubicación actual (ciudad, estado/provincia, país)"_cp437,      "Ubicación actual"_cp437,                                       "Villa Serena, Provincia Central, País"_cp437},
    {"lugar de nacimiento (ciudad, estado/provincia, país)"_cp437,   "Lugar de nacimiento"_cp437,                                    "Puerto Claro, Región del Norte, País"_cp437},
    {"fecha y hora de nacimiento (mes, día, año, minuto)"_cp437,     "Fecha y hora de nacimiento"_cp437,                             "Marzo 14, 1975, 6:45 de la mañana"_cp437},
    {"ocupación actual"_cp437,                                       "Ocupación actual"_cp437,                                       "Maestra de escuela primaria"_cp437},
    {"ocupaciones anteriores"_cp437,                                 "Ocupaciones anteriores"_cp437,                                 "Traductora y bibliotecaria"_cp437},
    {"especialidades académicas y materias favoritas"_cp437,         "Materias favoritas"_cp437,                                     "Literatura y matemáticas"_cp437},
    {"aficiones y pasatiempos"_cp437,                                "Aficiones"_cp437,                                              "Jardinería y música coral"_cp437},
    {"principales metas de vida"_cp437,                              "Objetivos de vida"_cp437,                                      "Servir a los demás y seguir aprendiendo"_cp437},
    {"factores que lo condujeron a estudiar esoterismo"_cp437,       "Factores que lo condujeron a estudiar esoterismo"_cp437,       "La búsqueda de sentido tras una pérdida"_cp437},
    {"cantidad de tiempo que ha estudiado esoterismo"_cp437,         "Por cuánto tiempo ha estudiado esoterismo"_cp437,              "Desde 1998"_cp437},
    {"cantidad de tiempo que ha estudiado a Valdrane"_cp437,         "Por cuánto tiempo ha estudiado a Valdrane"_cp437,              "Desde 2003, con \"Cartas sobre el sendero\", de Valdrane"_cp437},
    {"cantidad de tiempo que ha estudiado los siete rayos"_cp437,    "Por cuánto tiempo ha estudiado los siete rayos"_cp437,         "Desde 2005, con el \"Tratado de las siete corrientes\", de Valdrane"_cp437},
    {"cantidad de tiempo que ha estudiado astrología mundial"_cp437, "Por cuánto tiempo ha estudiado astrología mundial"_cp437,      "Desde 2010"_cp437},
    {"cantidad de tiempo que ha estudiado astrología esotérica"_cp437, "Por cuánto tiempo ha estudiado astrología esotérica"_cp437,  "Desde 2012, con \"El cielo interior\", de Valdrane"_cp437},
    {"rayo monádico estimado (1-7)"_cp437,                           "Rayo monádico estimado"_cp437,                                 "1"_cp437},
    {"confianza en la estimación del rayo monádico"_cp437,           "Confianza en la estimación del rayo monádico"_cp437,           "Muy dudosa"_cp437},
    {"rayo del Alma estimado (1-7)"_cp437,                           "Rayo del Alma estimado"_cp437,                                 "2"_cp437},
    {"confianza en la estimación del rayo del Alma"_cp437,           "Confianza en la estimación del rayo del Alma"_cp437,           "Algo dudosa"_cp437},
    {"rayo de la personalidad estimado (1-7)"_cp437,                 "Rayo de la personalidad estimado"_cp437,                       "4"_cp437},
    {"confianza en la estimación del rayo de la personalidad"_cp437, "Confianza en la estimación del rayo de la personalidad"_cp437, "Moderada"_cp437},
    {"rayo del vehículo mental estimado (1-7)"_cp437,                "Rayo del vehículo mental estimado"_cp437,                      "5"_cp437},
    {"confianza en la estimación del rayo mental"_cp437,             "Confianza en la estimación del rayo mental"_cp437,             "Bastante segura"_cp437},
    {"rayo del vehículo astral estimado (1-7)"_cp437,                "Rayo del vehículo astral estimado"_cp437,                      "6"_cp437},
    {"confianza en la estimación del rayo astral"_cp437,             "Confianza en la estimación del rayo astral"_cp437,             "Segura"_cp437},
    {"rayo del vehículo físico estimado (1-7)"_cp437,                "Rayo del vehículo físico estimado"_cp437,                      "7"_cp437},
    {"confianza en la estimación del rayo físico"_cp437,             "Confianza en la estimación del rayo físico"_cp437,             "Muy segura"_cp437},
};
// clang-format on
static_assert(row_given(demographic_items[demographic_count - 1].prompt), "a question is missing");
