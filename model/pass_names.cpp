// The words that name the two passes, in the interview, the report and the receiving
// side alike.
#include "model/sheet.h"

// ORDER: Pass
// clang-format off
const PassNames pass_names[] = {
    //  title           prompt                        suffix  word             page
    {"ACTUALMENTE",   "ACTUALMENTE",                "act",  "actualmente",   "ahora"},
    {"ANTERIORMENTE", "ANTERIORMENTE en el pasado", "ant",  "anteriormente", "antes"},
};
// clang-format on
static_assert(sizeof pass_names / sizeof pass_names[0] == pass_count);
