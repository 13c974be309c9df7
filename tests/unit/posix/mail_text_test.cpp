// The layers that mail programs put over a body: format=flowed with and without DelSp,
// space-stuffing, quotes and the signature; and an mbox's ">From " quoting.
#include "receiver/mail_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string flowed(std::string text, bool delete_space) {
    text.resize(undo_flowed(text.data(), text.size(), delete_space));
    return text;
}

struct FlowedCase {
    const char *name;
    std::string sent;
    bool delete_space;
    std::string shown;
};

// clang-format off
const FlowedCase flowed_cases[] = {
    {"soft breaks join, hard ones stay",
     "Maestra de escuela \r\nprimaria\r\nTraductora\r\n",  false, "Maestra de escuela primaria\nTraductora\n"},
    {"DelSp takes the space that the sender added",
     "Desde 1998, con \"Car \r\ntas\"\n",                  true,  "Desde 1998, con \"Cartas\"\n"},
    {"a stuffed space is taken off, a second one stays",
     "  14 1 13 \n2\n From here\n",                        false, " 14 1 13 2\nFrom here\n"},
    {"quoted lines join only at their own depth",
     "> a \n> b \nc\n>> d\n",                              false, "> a b \nc\n>> d\n"},
    {"the signature separator is no soft break",
     "Fin\n-- \nAna \nGarc\xC3\xAD" "a\n",                 false, "Fin\n-- \nAna Garc\xC3\xAD" "a\n"},
    {"a soft break at the end of the text",
     "abc ",                                               false, "abc "},
    {"empty lines are kept",
     "\n\nx\n",                                            false, "\n\nx\n"},
};
// clang-format on

TEST(UndoFlowed, JoinsWhatTheSenderBroke) {
    for (const FlowedCase &c : flowed_cases)
        EXPECT_EQ(flowed(c.sent, c.delete_space), c.shown) << c.name;
}

TEST(UndoFromQuoting, TakesOneQuoteOffFromLines) {
    std::string text = ">From here\n>>From there\n> From no\n>Fromage\nFrom x\n>From";
    text.resize(undo_from_quoting(text.data(), text.size()));
    EXPECT_EQ(text, "From here\n>From there\n> From no\n>Fromage\nFrom x\n>From");
}

// The lines as sent: a soft break's space stays, only the stuffed space goes.
TEST(UndoSpaceStuffing, TakesTheSendersSpaceOffAndJoinsNothing) {
    std::string text = "fin \r\n From my phone\n  dos\n>cita \nBogot\xC3\xA1   \n ";
    text.resize(undo_space_stuffing(text.data(), text.size()));
    EXPECT_EQ(text, "fin \r\nFrom my phone\n dos\n>cita \nBogot\xC3\xA1   \n");
}

} // namespace
