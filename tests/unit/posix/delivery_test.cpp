// Results delivery: a report that could not be written whole is reported as an error,
// never as created; the text report is UTF-8 and the HTML report pure ASCII; a report
// nobody could be shown, and the save file when the e-mail fails, are named by their
// absolute paths.
#include "../support.h"
#include "file_size_limit.h"

#include "interview/driver.h"
#include "model/sheet.h"
#include "report/report.h"
#include "savefile/savefile.h"
#include "text/cp437.h"

#include <cstring>
#include <sys/stat.h>

namespace {

using DeliveryInPlace = InTemporaryDirectory;

TEST_F(DeliveryInPlace, ReportsThatDoNotFitAreErrorsAndTheSaveStillHappens) {
    for (auto &answer : answer_sheet.demographic)
        std::strcpy(answer, "respuesta");
    set_variable("ORVA3_OPENER", "/bin/true");
    std::string output;
    // Far below either report, above the save file.
    with_file_size_limit(2048, [&] { output = captured_output(finish_test); });
    unset_variable("ORVA3_OPENER");

    EXPECT_NE(output.find("ERROR: ¡No fue posible crear el archivo de texto de resultados "
                          "orva3.txt!\n"_cp437),
              std::string::npos);
    EXPECT_NE(output.find("ERROR: ¡No fue posible crear el archivo HTML de resultados "
                          "orva3.htm!\n"_cp437),
              std::string::npos);
    EXPECT_EQ(output.find("AVISO: Creado"), std::string::npos);
    EXPECT_EQ(output.find("Navegador"), std::string::npos);
    EXPECT_NE(output.find("AVISO: Archivo creado guardado orva3.sav\n"), std::string::npos);
}

// The code points of a UTF-8 text; -1 for each invalid sequence.
std::vector<int> decoded(const std::string &text) {
    std::vector<int> points;
    const unsigned char *at = reinterpret_cast<const unsigned char *>(text.data());
    std::size_t left        = text.size();
    while (left > 0) {
        Utf8Char c = decode_utf8(at, left);
        points.push_back(c.code_point);
        at += c.length;
        left -= static_cast<std::size_t>(c.length);
    }
    return points;
}

TEST_F(DeliveryInPlace, TextReportIsUtf8AndHtmlReportIsAscii) {
    for (int i = 0; i < demographic_count; i++)
        std::strcpy(answer_sheet.demographic[i], "Jos\x82 \xA5\xA3\xA4"
                                                 "ez \xC4\xB0\xE3 & <b>");
    for (AnswerPair &rating : answer_sheet.ratings)
        rating = {3, 5};
    setenv("ORVA3_OPENER", "/bin/true", 1);
    captured_output(finish_test);
    unsetenv("ORVA3_OPENER");
    std::string text = file_text("orva3.txt");
    std::string html = file_text("orva3.htm");

    for (std::size_t k = 0; k < html.size(); k++)
        ASSERT_LT(static_cast<unsigned char>(html[k]), 128) << "byte " << k << " of orva3.htm";
    EXPECT_EQ(html.rfind("<html><body><font face=\"Times\">\n<img src=\"", 0), 0u);
    for (const char *heading : {"INFORMACI&#211;N DEMOGR&#193;FICA", "L&#205;NEAS DE RAYO",
                                "ASPIRACIONES M&#193;S ELEVADAS"})
        EXPECT_NE(html.find(std::string("<hr><h1>") + heading + "</h1>\n"), std::string::npos);

    std::vector<int> points = decoded(text);
    for (std::size_t k = 0; k < points.size(); k++)
        ASSERT_GE(points[k], 0) << "character " << k << " of orva3.txt is no UTF-8";
    for (const char *heading :
         {"INFORMACIÓN DEMOGRÁFICA", "LÍNEAS DE RAYO", "ASPIRACIONES MÁS ELEVADAS"})
        EXPECT_NE(text.find(std::string("\n  ") + heading + "\n"), std::string::npos) << heading;
    // Typed letters, and the box line and shade that Latin-1 lacks.
    EXPECT_NE(text.find("José Ñúñez ─░π & <b>"), std::string::npos);

    // Apart from the character set, the bytes are those of the Latin-1 form: each
    // character there is the low byte of the code point here.
    std::string latin1;
    {
        char *buffer     = nullptr;
        std::size_t size = 0;
        std::FILE *file  = open_memstream(&buffer, &size);
        write_report({file, OutputForm::text, CharacterSet::latin1});
        std::fclose(file);
        latin1.assign(buffer, size);
        std::free(buffer);
    }
    std::string low_bytes;
    for (int point : points)
        low_bytes += static_cast<char>(point & 0xFF);
    EXPECT_TRUE(low_bytes == latin1) << "the UTF-8 report differs from the Latin-1 one";
}

struct UnshownCase {
    const char *name;
    const char *opener;   // ORVA3_OPENER; null for no desktop at all
    bool save_blocked;    // a directory stands where orva3.sav goes
    const char *expected; // the output after the creation notices; @ is the directory
};

// clang-format off
const UnshownCase unshown_cases[] = {
    {"NoDesktopNoTerminal", nullptr, false,
     "AVISO: No hay un navegador en esta sesión.\n"
     "AVISO: Sus resultados están en el archivo @/orva3.htm\n"
     "AVISO: Sus resultados están en el archivo @/orva3.txt\n"
     "AVISO: Archivo creado guardado orva3.sav\n"
     "AVISO: No hay un programa de correo en esta sesión.\n"
     "AVISO: Para enviarnos sus resultados, adjunte el archivo @/orva3.sav a un mensaje para "
     "resultados@example.org\n"},
    {"OpenerFailsAndSaveBlocked", "/bin/false", true,
     "ERROR: ¡No fue posible inicializar el navegador HTML!\n"
     "ERROR: ¡No fue posible inicializar el visor de texto!\n"
     "AVISO: Sus resultados están en el archivo @/orva3.htm\n"
     "AVISO: Sus resultados están en el archivo @/orva3.txt\n"
     "ERROR: No fue posible crear el archivo para guardar orva3.sav!\n"
     "ERROR: ¡No fue posible inicializar su programa de correo electrónico!\n"},
};
// clang-format on

class UnshownReports : public InTemporaryDirectory,
                       public testing::WithParamInterface<UnshownCase> {};

TEST_P(UnshownReports, AreNamedByTheirPaths) {
    const UnshownCase &c = GetParam();
    if (c.opener)
        setenv("ORVA3_OPENER", c.opener, 1);
    else
        unsetenv("ORVA3_OPENER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (c.save_blocked) {
        ASSERT_EQ(mkdir("orva3.sav", 0700), 0);
    }
    std::string output = captured_output(finish_test);
    unsetenv("ORVA3_OPENER");

    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    std::string expected;
    for (const char *at = c.expected; *at; at++)
        expected += *at == '@' && at[1] == '/' ? std::string(here) : std::string(1, *at);
    const std::string created = "AVISO: Creado el archivo HTML de resultados orva3.htm\n";
    std::size_t after         = output.find(created);
    ASSERT_NE(after, std::string::npos);
    // The notices carry code page 437, as everything the console layer is given.
    std::string cp437_expected;
    std::vector<int> points = decoded(expected);
    for (int point : points)
        cp437_expected += static_cast<char>(unicode_to_cp437(static_cast<std::uint32_t>(point)));
    EXPECT_EQ(output.substr(after + created.size()), cp437_expected);
}

INSTANTIATE_TEST_SUITE_P(Deliveries, UnshownReports, testing::ValuesIn(unshown_cases),
                         [](const testing::TestParamInfo<UnshownCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
