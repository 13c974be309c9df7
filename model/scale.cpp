// The small fixed tables of the bank: part sizes, the answer scale and the colours.
#include "model/bank.h"
#include "output/cp437.h"

const int part_sizes[part_count] = {demographic_count, statement_count, aspiration_places,
                                    trait_places};

// clang-format off
const ScaleEntry answer_scale[rating_count + 1] = {
    //  long label                                       abbreviation
    {"Sin Respuesta"_cp437,                           "SR"},
    {"Definitivamente Verdadero"_cp437,               "DV"},
    {"Generalmente Verdadero"_cp437,                  "GV"},
    {"Más Verdadero que Falso"_cp437,                 "MV"},
    {"En el Medio - Tan Verdadero como Falso"_cp437,  "EM"},
    {"Más Falso que Verdadero"_cp437,                 "MF"},
    {"Generalmente Falso"_cp437,                      "GF"},
    {"Definitivamente Falso"_cp437,                   "DF"},
};

// Written unchanged as HTML colour attributes.
const char *const colour_names[colour_count] = {
    "Black",   // 0: neutral
    "Red",     // 1: ray 1
    "#191970", // 2: ray 2
    "#008000", // 3: ray 3
    "#c0c000", // 4: ray 4
    "#ffa500", // 5: ray 5
    "#ff3edf", // 6: ray 6
    "#9900CC", // 7: ray 7
    "White",   // 8: the hidden indent of the difference chart
    "Yellow",  // 9: the fill of ray 4's bars
};
// clang-format on
static_assert(sizeof answer_scale / sizeof answer_scale[0] == rating_count + 1);
static_assert(sizeof colour_names / sizeof colour_names[0] == colour_count);

const char *statement_type_letter(const Statement &statement) {
    if (statement.flags & TYPE_A) return "a";
    if (statement.flags & TYPE_B) return "b";
    return "";
}
