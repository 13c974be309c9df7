// The mail program on Windows: MAPISendMail of Simple MAPI, from the MAPI32.DLL that the
// default mail program installs, loaded when a message is to be sent (a Windows without
// a mail program has none). Its texts are in the ANSI code page.
#include "platform/mail_program.h"

#include "platform/console.h"

#include <cstdio>

#include <windows.h> // before the headers that build on it

#include <mapi.h>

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
