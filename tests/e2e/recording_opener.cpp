// Stands in for the desktop opener on Windows, as recording-opener.sh does elsewhere:
// appends the number of its arguments and each argument, one a line, to opener.log in
// the working directory, and exits with ORVA3_OPENER_STATUS (0 when unset). With
// ORVA3_OPENER_SECONDS it first waits that long, as a viewer that stays open would. With
// ORVA3_OPENER_KILLS_CALLER set, a mailto: address ends the program that handed it over
// (with status 137, as a Linux kill gives), as a hand-off that crashes inside that
// program would end it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <windows.h> // before the headers that build on it

#include <tlhelp32.h>

// The arguments exactly as the command line quotes them: no wildcard expansion.
extern "C" {
int _dowildcard = 0;
}

namespace {

// Ends the process that started this one.
void end_caller() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    DWORD self   = GetCurrentProcessId();
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ProcessID == self) {
            HANDLE caller = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ParentProcessID);
            if (caller) TerminateProcess(caller, 137);
            break;
        }
    CloseHandle(snapshot);
}

} // namespace

int main(int argc, char **argv) {
    if (const char *seconds = std::getenv("ORVA3_OPENER_SECONDS"))
        Sleep(static_cast<DWORD>(std::atoi(seconds)) * 1000);
    std::FILE *log = std::fopen("opener.log", "ab");
    if (!log) return 2;
    std::fprintf(log, "%d\n", argc - 1);
    for (int i = 1; i < argc; i++)
        std::fprintf(log, "%s\n", argv[i]);
    std::fclose(log);
    if (std::getenv("ORVA3_OPENER_KILLS_CALLER") && argc > 1 &&
        std::strncmp(argv[1], "mailto:", 7) == 0)
        end_caller();
    const char *status = std::getenv("ORVA3_OPENER_STATUS");
    return status ? std::atoi(status) : 0;
}
