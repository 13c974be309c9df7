// Stands in for the desktop opener on Windows, as recording-opener.sh does elsewhere:
// appends the number of its arguments and each argument, one a line, to opener.log in
// the working directory, and exits with ORVA3_OPENER_STATUS (0 when unset). With
// ORVA3_OPENER_SECONDS it first waits that long, as a viewer that stays open would.
#include <cstdio>
#include <cstdlib>
#include <windows.h>

// The arguments exactly as the command line quotes them: no wildcard expansion.
extern "C" {
int _dowildcard = 0;
}

int main(int argc, char **argv) {
    if (const char *seconds = std::getenv("ORVA3_OPENER_SECONDS"))
        Sleep(static_cast<DWORD>(std::atoi(seconds)) * 1000);
    std::FILE *log = std::fopen("opener.log", "ab");
    if (!log) return 2;
    std::fprintf(log, "%d\n", argc - 1);
    for (int i = 1; i < argc; i++)
        std::fprintf(log, "%s\n", argv[i]);
    std::fclose(log);
    const char *status = std::getenv("ORVA3_OPENER_STATUS");
    return status ? std::atoi(status) : 0;
}
