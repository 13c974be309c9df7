// The command line's options: the usage on standard output for help, on standard error
// with status 2 for an option the program does not know or a command without its files,
// and the version line.
#include "app/arguments.h"
#include "support.h"

#include "platform/command_line.h"
#include "platform/console.h"
#include "receiver/xlsx.h"
#include "text/cp437.h"

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run_with(std::vector<std::string> arguments) {
    std::vector<char *> argv = {const_cast<char *>("orva3")};
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    Outcome run;
    testing::internal::CaptureStderr();
    run.out = captured_output(
        [&] { run.status = run_program(static_cast<int>(argv.size()) - 1, argv.data()); });
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

TEST_F(FreshState, HelpShowsTheUsageOnStandardOutput) {
    Outcome help = run_with({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Uso: orva3 [--] [ARCHIVO]\n", 0), 0u);
    // How the input ends, the keys that interrupt and where to read more are the
    // system's own words.
    for (std::string part : {"orva3.sav ", "orva3.txt ", "orva3.htm ", "  --help, -h ",
                             "  --version ", "  --tabla, --csv [--excel] ARCHIVO...\n"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    EXPECT_NE(help.out.find("Para terminar el programa: " + std::string(end_of_input_keys) +
                            ", o " + std::string(interrupt_keys) + ".\n"),
              std::string::npos);
    EXPECT_NE(help.out.find("\nMás información: "_cp437 + std::string(further_reading) + "\n"),
              std::string::npos);
    // What the receiving side reads and writes is what this build can.
    EXPECT_NE(help.out.find(".\n" + std::string(answer_inputs) + "\n"), std::string::npos);
    EXPECT_EQ(help.out.find("  --xlsx LIBRO.xlsx ARCHIVO...\n") != std::string::npos,
              workbooks_available());
    // Extra arguments after an option change nothing.
    for (const std::vector<std::string> &same : {
             std::vector<std::string>{"-h"},
             { "--help", "x"}
    }) {
        Outcome again = run_with(same);
        EXPECT_EQ(again.status, 0);
        EXPECT_EQ(again.out, help.out);
    }
}

TEST_F(FreshState, VersionNamesTheProgramAndItsDate) {
    Outcome version = run_with({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "orva3 (ORVA III: Veltrano), versión 3, Junio 26, 2022\n"_cp437);
    EXPECT_EQ(version.err, "");
}

TEST_F(FreshState, UnknownOptionsGiveTheUsageOnStandardErrorAndStatus2) {
    std::string usage = run_with({"--help"}).out;
    for (const char *option : {"-x", "-", "---", "--HELP", "--help=1", "-hv", "--versión"}) {
        Outcome run = run_with({option});
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_EQ(run.out, "") << option;
        char shown[64];
        system_text_to_cp437(option, shown, sizeof shown);
        EXPECT_EQ(run.err,
                  "orva3: no se reconoce la opción "_cp437 + std::string(shown) + "\n" + usage)
            << option;
    }
}

// A command that reads answer files writes nothing without one: the usage, status 2. A
// build that writes no workbooks says so first, whatever follows --xlsx.
TEST_F(FreshState, CommandsWithoutTheirFilesGiveTheUsage) {
    std::string usage = run_with({"--help"}).out;
    // clang-format off
    const std::vector<std::string> runs[] = {
        {"--tabla"}, {"--csv", "--excel"}, {"--analisis"}, {"--analisis", "--excel"},
        {"--xlsx"}, {"--xlsx", "libro.xlsx"},
    };
    // clang-format on
    for (const std::vector<std::string> &arguments : runs) {
        Outcome run = run_with(arguments);
        EXPECT_EQ(run.out, "") << arguments[0];
        if (arguments[0] == "--xlsx" && !workbooks_available()) {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "orva3: esta versión no puede escribir libros .xlsx; use --tabla "
                               "--excel\n");
            continue;
        }
        EXPECT_EQ(run.status, 2) << arguments[0];
        EXPECT_EQ(run.err, "orva3: " + arguments[0] +
                               " necesita al menos un archivo de respuestas\n" + usage)
            << arguments[0];
    }
}

} // namespace
