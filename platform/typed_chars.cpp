// The code page 437 form of a typed character, shared by the console layers of all
// systems.
#include "platform/typed_chars.h"

#include "output/cp437.h"

int typed_char_to_cp437(std::uint32_t code_point, char (&out)[4]) {
    int byte = unicode_to_cp437(code_point);
    if (byte < 0) return 0;
    out[0] = static_cast<char>(byte);
    return 1;
}
