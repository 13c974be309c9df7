// Wildcards on Windows, which the command prompt leaves to the program: each pattern
// gives the files it matches in name order, keeping the folder it was typed with; one
// that matches nothing stays as it was typed.
#include "../support.h"

#include "platform/command_line.h"

#include <string>
#include <vector>
#include <windows.h>

namespace {

using Wildcards = InTemporaryDirectory;

void make_file(const wchar_t *name) {
    HANDLE file =
        CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

TEST_F(Wildcards, ExpandToTheFilesTheyMatchInNameOrder) {
    ASSERT_TRUE(CreateDirectoryW(L"datos", nullptr));
    for (const wchar_t *name : {L"beta.sav", L"a\u00F1o.sav", L"\u0141\u00F3d\u017A.sav",
                                L"notas.txt", L"datos\\b.sav", L"datos\\A.sav"})
        make_file(name);
    ASSERT_TRUE(CreateDirectoryW(L"carpeta.sav", nullptr)); // a folder is no answer file

    std::vector<std::string> given = {"*.sav", "z*.sav", "notas.txt", "datos\\?.sav", "beta.sav"};
    std::vector<char *> names;
    for (std::string &name : given)
        names.push_back(name.data());
    int count     = static_cast<int>(names.size());
    char **result = names.data();
    ASSERT_TRUE(expand_wildcards(count, result));
    std::vector<std::string> expanded(result, result + count);
    EXPECT_EQ(expanded, (std::vector<std::string>{"a\xC3\xB1o.sav", "beta.sav",
                                                  "\xC5\x81\xC3\xB3"
                                                  "d\xC5\xBA.sav",
                                                  "z*.sav", "notas.txt", "datos\\A.sav",
                                                  "datos\\b.sav", "beta.sav"}));
}

} // namespace
