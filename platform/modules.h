// Parts of the program that live in files of their own (shared objects on Linux, DLLs on
// Windows) and are loaded only when something needs them, so that a run that never needs
// them never maps them, nor the libraries they stand on.
#pragma once

#include <cstddef>

// The ending of a module's file name on this system: ".so" or ".dll".
extern const char *const module_file_suffix;

// Loads the module file `file` (a name without a folder, as "orva3-correo.so") and returns
// the address of its symbol `symbol`. The file is looked for in the folder that the
// environment's ORVA3_MODULES names, when it names one, and only there; otherwise beside
// the program, then in the installed library folder (the build's library folder under the
// program's prefix: bin/orva3 looks in lib/<system>/orva3). A module once loaded stays
// loaded until the program ends; loading the same file again gives the same address.
// On success `note` receives the module's path; on failure the result is null and `note`
// says why (the folders searched, or the system's own error). `note` is UTF-8, at most
// `capacity` bytes with its terminating zero.
const void *load_module_symbol(const char *file, const char *symbol, char *note,
                               std::size_t capacity);
