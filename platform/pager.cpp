// The pager that shows the text report in the terminal: the person's own choice in
// PAGER first, then the pagers that nearly every system has.
#include "platform/terminal.h"

#include "platform/console.h"
#include "platform/files.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int pager_choice_count = 3;
struct PagerChoice {
    const char *variable; // the environment variable that holds the command, or null
    const char *command;  // the command itself, where there is no variable
};

// clang-format off
// Tried in order; the next one only when this one is not set or cannot be started.
constexpr PagerChoice pager_choices[] = {
    //  variable   command
    {"PAGER",   nullptr},
    {nullptr,   "less" },
    {nullptr,   "more" },
};
// clang-format on
static_assert(sizeof pager_choices / sizeof pager_choices[0] == pager_choice_count);

} // namespace

int split_command(char *command, const char *last, char *words[command_words_capacity]) {
    int count = 0;
    for (char *at = command; *at;) {
        if (*at == ' ') {
            *at++ = '\0';
            continue;
        }
        // Room is needed for this word, `last` and the null pointer.
        if (count + 2 >= command_words_capacity) return 0;
        words[count++] = at;
        while (*at && *at != ' ')
            at++;
    }
    if (count == 0) return 0;
    words[count++] = const_cast<char *>(last);
    words[count]   = nullptr;
    return count;
}

bool show_with_pager(const char *file_name, const char *notice) {
    if (!input_is_terminal() || !output_is_terminal()) return false;
    // Where the locale names a character set that the system lacks (common over SSH),
    // less would show the report's accented letters as codes.
    if (text_file_charset() == TextCharset::Utf8 && !std::getenv("LESSCHARSET") &&
        !std::getenv("LESS"))
        set_environment_default("LESSCHARSET", "utf-8");
    bool told = false;
    for (const PagerChoice &choice : pager_choices) {
        const char *command = choice.variable ? std::getenv(choice.variable) : choice.command;
        // A command too long to hold is one that cannot be started.
        char text[512];
        if (!command || std::strlen(command) >= sizeof text) continue;
        std::strcpy(text, command);
        char *words[command_words_capacity];
        if (split_command(text, file_name, words) == 0) continue;
        if (!told) console_printf("%s", notice);
        told       = true;
        int status = run_on_terminal(words);
        if (status != program_not_started) return status == 0;
    }
    return false;
}
