// A MAPI32.DLL of the tests: its MAPISendMail writes what it was given to mapi.log in
// the working directory (the flags, the subject, the recipient, the attached file's name
// and contents, the body) and answers ORVA3_MAPI_RESULT: success for the mail program
// that takes the message, MAPI_E_FAILURE for one that refuses it.
#include <windows.h> // before the headers that build on it

#include <mapi.h>

#include <cstdio>
#include <cstring>

#ifndef ORVA3_MAPI_RESULT
#define ORVA3_MAPI_RESULT SUCCESS_SUCCESS
#endif

namespace {

const char *shown(const char *text) { return text ? text : "(ninguno)"; }

// The attachment by the form of its path and its name, then its bytes: the path itself
// holds the run's own folder.
void record_file(std::FILE *log, const MapiFileDesc &file) {
    const char *path = shown(file.lpszPathName);
    bool absolute    = std::strlen(path) > 3 && path[1] == ':' && path[2] == '\\';
    const char *name = std::strrchr(path, '\\');
    std::fprintf(log, "adjunto: ruta %s, archivo %s, nombre %s\n",
                 absolute ? "absoluta" : "relativa", name ? name + 1 : path,
                 shown(file.lpszFileName));
    if (std::FILE *attached = std::fopen(path, "rb")) {
        char bytes[4096];
        for (std::size_t got; (got = std::fread(bytes, 1, sizeof bytes, attached)) > 0;)
            std::fwrite(bytes, 1, got, log);
        std::fclose(attached);
    } else {
        std::fprintf(log, "(no se puede leer)\n");
    }
}

} // namespace

extern "C" __declspec(dllexport) ULONG WINAPI
    MAPISendMail(LHANDLE session, ULONG_PTR window, lpMapiMessage message, FLAGS flags,
                 ULONG reserved) {
    std::FILE *log = std::fopen("mapi.log", "ab");
    if (!log) return MAPI_E_FAILURE;
    std::fprintf(log, "MAPISendMail: sesion %lu, ventana %lu, opciones %lu, reservado %lu\n",
                 static_cast<unsigned long>(session), static_cast<unsigned long>(window),
                 static_cast<unsigned long>(flags), static_cast<unsigned long>(reserved));
    std::fprintf(log, "asunto: %s\n", shown(message->lpszSubject));
    for (ULONG i = 0; i < message->nRecipCount; i++)
        std::fprintf(log, "destinatario: clase %lu, nombre %s, direccion %s\n",
                     static_cast<unsigned long>(message->lpRecips[i].ulRecipClass),
                     shown(message->lpRecips[i].lpszName), shown(message->lpRecips[i].lpszAddress));
    for (ULONG i = 0; i < message->nFileCount; i++)
        record_file(log, message->lpFiles[i]);
    std::fprintf(log, "texto:\n%s\n", shown(message->lpszNoteText));
    std::fclose(log);
    return ORVA3_MAPI_RESULT;
}
