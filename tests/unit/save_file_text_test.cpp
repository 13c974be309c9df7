// A save file as an editor may leave it, read the interview's way: UTF-8 with or without
// a byte-order mark taken back into code page 437, and a load's problems shown five at
// most, then counted.
#include "savefile/file_text.h"
#include "support.h"

#include "model/sheet.h"
#include "savefile/savefile.h"
#include "text/cp437.h"

#include <cstring>
#include <string>

namespace {

// A whole save file of a sheet whose first answer is `name`, the rest empty.
std::string save_with_name(const std::string &name) {
    std::string text = "Junio 26, 2022\n" + name + "\n" + std::string(26, '\n');
    text += std::string(282, '0') + "\n";
    for (int k = 0; k < 13; k++)
        text += " 0 0";
    text += "\n";
    for (int k = 0; k < 5; k++)
        text += " 0 0";
    return text + "\n";
}

struct Loaded {
    int problems;
    std::string shown;
};

Loaded load_bytes(const std::string &bytes, const char *name) {
    std::FILE *file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    Loaded loaded;
    loaded.shown = captured_output([&] { loaded.problems = load_save_file(file, name); });
    std::fclose(file);
    return loaded;
}

struct FormCase {
    const char *name;
    std::string bytes;
    const char *first_answer; // as the sheet holds it, code page 437
};

class SaveFileForms : public testing::TestWithParam<FormCase> {};

TEST_P(SaveFileForms, LoadCleanlyInCodePage437) {
    const FormCase &c = GetParam();
    Loaded loaded     = load_bytes(c.bytes, "orva3.sav");
    EXPECT_EQ(loaded.problems, 0);
    EXPECT_EQ(loaded.shown, "");
    EXPECT_STREQ(answer_sheet.demographic[0], c.first_answer);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(, SaveFileForms, testing::Values(
    //        name              bytes                                                  first answer
    FormCase{"CodePage437",     save_with_name("Ana María"_cp437),                     "Ana María"_cp437},
    FormCase{"Utf8",            save_with_name("Ana Mar\xC3\xAD" "a"),                 "Ana María"_cp437},
    FormCase{"Utf8WithMark",    "\xEF\xBB\xBF" + save_with_name("Jos\xC3\xA9 \xC3\x91u\xC3\xB1" "ez"), "José Ñuñez"_cp437},
    FormCase{"AsciiWithMark",   "\xEF\xBB\xBF" + save_with_name("Ana"),                "Ana"},
    FormCase{"PlainFormOfUtf8", save_with_name("\xE2\x80\x9C" "Ana\xE2\x80\x9D"),      "\"Ana\""}),
    NamedBy<&FormCase::name>{});
// clang-format on

TEST(SaveFileProblems, FiveShownThenTheRestCounted) {
    // Every rating digit an 'x': 282 problems.
    std::string bytes = save_with_name("Ana");
    bytes.replace(bytes.find(std::string(282, '0')), 282, std::string(282, 'x'));
    Loaded loaded = load_bytes(bytes, "mis respuestas.sav");
    EXPECT_EQ(loaded.problems, 282);
    std::vector<std::string> lines = lines_of(loaded.shown);
    ASSERT_EQ(lines.size(), 6u);
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(lines[k].rfind("ERROR: La variable del archivo guardado 72 ('x')", 0), 0u)
            << lines[k];
    EXPECT_EQ(lines[5], "AVISO: ... y 277 avisos más en el archivo mis respuestas.sav."_cp437);
}

TEST(SaveFileProblems, FiveOrFewerAreShownWithoutACount) {
    std::string bytes = save_with_name("Ana");
    bytes.replace(0, 14, "Mayo 1, 2021");
    Loaded loaded = load_bytes(bytes, "orva3.sav");
    EXPECT_EQ(loaded.problems, 1);
    EXPECT_EQ(lines_of(loaded.shown).size(), 1u);
}

TEST(SaveFileProblems, WithoutANameNothingIsShown) {
    Loaded loaded = load_bytes(std::string("\xFF\xFE"
                                           "J\0u\0n\0",
                                           8),
                               nullptr);
    EXPECT_GT(loaded.problems, 5);
    EXPECT_EQ(loaded.shown, "");
}

} // namespace
