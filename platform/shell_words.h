// Commands as the person types them in the system's shell: the notices that say how to
// go on from the answers show a command that can be typed as it stands.
#pragma once

#include <cstddef>

// True when `program`, the program's first command-line argument, is a path that it was
// started by (`build/orva3`), not a bare name that the shell found on its search path.
bool started_by_path(const char *program);

// Writes `word` into `out` (`capacity` bytes, zero-terminated) as the shell takes it for
// one word: unchanged when it holds nothing that the shell treats specially, otherwise
// quoted. False, with `out` empty, when it does not fit.
bool shell_word(const char *word, char *out, std::size_t capacity);
