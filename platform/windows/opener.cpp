// The desktop opener on Windows: ShellExecuteA hands the document or address to the
// program that Windows associates with it. ORVA3_OPENER, which the tests set, names a
// program that is started directly instead, with the target as its one argument. The
// mail program takes a whole message through MAPISendMail of Simple MAPI, from the
// MAPI32.DLL that the default mail program installs, loaded when a message is to be
// sent (a Windows without a mail program has none); its texts are in the ANSI code page.
#include "platform/opener.h"

#include "platform/console.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <windows.h> // before the headers that build on it

#include <mapi.h>
#include <objbase.h>
#include <shellapi.h>

namespace {

inline constexpr std::size_t command_line_size = 32768; // CreateProcess's limit, with the zero

// Appends `count` copies of `c` to the command line; false when they do not fit.
bool append(char *line, std::size_t &used, char c, std::size_t count = 1) {
    if (used + count >= command_line_size) return false;
    std::memset(line + used, c, count);
    used += count;
    return true;
}

// Appends `text` in double quotes so that the started program's own parsing of its
// command line gives it back unchanged: a run of backslashes is doubled where a quote
// follows it (the closing quote included), and each quote inside gets a backslash.
bool append_quoted(char *line, std::size_t &used, const char *text) {
    if (!append(line, used, '"')) return false;
    for (const char *p = text;; p++) {
        std::size_t backslashes = 0;
        for (; *p == '\\'; p++)
            backslashes++;
        if (*p == '\0') return append(line, used, '\\', 2 * backslashes) && append(line, used, '"');
        bool quote = *p == '"';
        if (!append(line, used, '\\', quote ? 2 * backslashes + 1 : backslashes) ||
            !append(line, used, *p))
            return false;
    }
}

// Starts `program` with `target` as its one argument, without a shell, without a
// console and without any of our streams, so that neither a typed answer nor the
// program's output can reach the window. True when it exits with status 0 or is
// still running after `patience_ms`.
bool start_opener(const char *program, const char *target, int patience_ms) {
    char line[command_line_size];
    std::size_t used = 0;
    // The program's name is taken up to its closing quote, with no escapes; a name
    // with a quote in it names no file.
    if (std::strchr(program, '"') || !append(line, used, '"')) return false;
    for (const char *p = program; *p; p++)
        if (!append(line, used, *p)) return false;
    if (!append(line, used, '"') || !append(line, used, ' ') || !append_quoted(line, used, target))
        return false;
    line[used] = '\0';

    STARTUPINFOA startup = {};
    startup.cb           = sizeof startup;
    startup.dwFlags      = STARTF_USESTDHANDLES; // and no handles in them
    PROCESS_INFORMATION process;
    if (!CreateProcessA(nullptr, line, nullptr, nullptr, FALSE,
                        DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    DWORD status = 1;
    bool ended =
        WaitForSingleObject(process.hProcess, static_cast<DWORD>(patience_ms)) == WAIT_OBJECT_0;
    bool opened = !ended || (GetExitCodeProcess(process.hProcess, &status) && status == 0);
    CloseHandle(process.hProcess);
    return opened;
}

} // namespace

// Windows always has its shell, even where it finds no handler for a file.
bool desktop_available() { return true; }

bool open_with_desktop(const char *target, int patience_ms) {
    console_flush();
    const char *program = std::getenv("ORVA3_OPENER");
    if (program && program[0]) return start_opener(program, target, patience_ms);
    // Some of the handlers that the shell starts are COM objects, which need COM set up
    // on the calling thread; a second call only counts up.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    HINSTANCE result = ShellExecuteA(nullptr, nullptr, target, nullptr, nullptr, SW_SHOW);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

// Windows's documented limit for a URL is 2,083 characters, and ShellExecute and Outlook
// are reported to fail above about 2,048.
int longest_opener_target() { return 2000; }

namespace {

// The whole body's UTF-8 (delivery/mailto.h: about 42,000 bytes) and more.
inline constexpr int text_limit = 64 * 1024;

// `utf8` in the ANSI code page into `out` (`capacity` bytes), each character that the
// code page lacks as "?"; false when it is no UTF-8 or does not fit.
bool to_ansi(const char *utf8, char *out, int capacity) {
    static wchar_t wide[text_limit];
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, wide, text_limit);
    return length > 0 && WideCharToMultiByte(CP_ACP, 0, wide, -1, out, capacity, "?", nullptr) > 0;
}

} // namespace

bool compose_in_mail_program(const char *recipient, const char *subject, const char *body,
                             const char *attachment) {
    console_flush();
    HMODULE mapi = LoadLibraryA("MAPI32.DLL");
    if (!mapi) return false;
    // A function pointer of no arguments converts to any other without a warning.
    auto send = reinterpret_cast<LPMAPISENDMAIL>(
        reinterpret_cast<void (*)()>(GetProcAddress(mapi, "MAPISendMail")));
    // A code page of two bytes a character may take twice the UTF-8's room.
    static char ansi_body[2 * text_limit];
    char ansi_subject[512], address[512], name[512], path[2 * MAX_PATH];
    bool ready = send && to_ansi(body, ansi_body, sizeof ansi_body) &&
                 to_ansi(subject, ansi_subject, sizeof ansi_subject) &&
                 to_ansi(recipient, name, sizeof name) &&
                 (!attachment || to_ansi(attachment, path, sizeof path));
    if (ready) {
        int length = std::snprintf(address, sizeof address, "SMTP:%s", name);
        ready      = length > 0 && length < static_cast<int>(sizeof address);
    }
    ULONG result = MAPI_E_FAILURE;
    if (ready) {
        MapiRecipDesc to     = {0, MAPI_TO, name, address, 0, nullptr};
        MapiFileDesc file    = {0, 0, static_cast<ULONG>(-1), path, nullptr, nullptr};
        MapiMessage message  = {};
        message.lpszSubject  = ansi_subject;
        message.lpszNoteText = ansi_body;
        message.nRecipCount  = 1;
        message.lpRecips     = &to;
        message.nFileCount   = attachment ? 1 : 0;
        message.lpFiles      = attachment ? &file : nullptr;
        result               = send(0, 0, &message, MAPI_DIALOG | MAPI_LOGON_UI, 0);
    }
    FreeLibrary(mapi);
    // The person who closes the message unsent has had it: no address should follow.
    return result == SUCCESS_SUCCESS || result == MAPI_USER_ABORT;
}
