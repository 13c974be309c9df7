// The modules of the receiving side (mail reading, workbooks) as the program finds them:
// each exports one table of its functions whose first member is the version of the
// interface it was built with, and a table of another version is refused.
#pragma once

#include <cstddef>

// Loads the module `name` (without its system's ending) and returns its table
// `symbol` when the table's version is `version`; otherwise null, with the reason in
// `reason` (UTF-8, `capacity` bytes), as the line that says why names it.
const void *load_module_table(const char *name, const char *symbol, int version, char *reason,
                              std::size_t capacity);
