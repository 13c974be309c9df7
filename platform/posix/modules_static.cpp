// Modules in the statically linked Linux program: it has no dynamic loader to load them
// with (glibc's dlopen in a static program needs the very libraries that linking it
// statically does without), so it finds none and says why.
#include "platform/modules.h"

#include <cstdio>

const char *const module_file_suffix = ".so";

const void *load_module_symbol(const char *, const char *, char *note, std::size_t capacity) {
    std::snprintf(note, capacity, "este programa, enlazado estáticamente, no carga módulos");
    return nullptr;
}
