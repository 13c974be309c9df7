// The program's files on Windows: the save file and the text report are Windows text
// files, the HTML report has bare line feeds, files are read as bytes, devices, pipes and
// held files are not read, names are UTF-8, and a save that cannot take the file's place
// keeps the previous file.
#include "../support.h"

#include "model/settings.h"
#include "platform/files.h"
#include "savefile/savefile.h"
#include "text/cp437.h"

#include <cstring>
#include <windows.h>

namespace {

using FilesInPlace = InTemporaryDirectory;

TEST_F(FilesInPlace, LineEndsFollowTheKindOfFile) {
    struct {
        LineEnds ends;
        const char *written;
        const char *stored;
    } cases[] = {
        {LineEnds::System,   "uno\ndos\n\n", "uno\r\ndos\r\n\r\n"},
        {LineEnds::LineFeed, "uno\ndos\n\n", "uno\ndos\n\n"      },
    };
    for (const auto &c : cases) {
        Replacement file;
        ASSERT_TRUE(begin_replacement(file, "orva3.txt", c.ends));
        std::fputs(c.written, file.stream);
        ASSERT_TRUE(finish_replacement(file, true));
        EXPECT_EQ(file_text("orva3.txt", "rb"), c.stored);
        EXPECT_EQ(entries(), std::vector<std::string>{"orva3.txt"});
    }
}

TEST_F(FilesInPlace, TheSaveFileIsAWindowsTextFileThatLoadsBack) {
    for (char *answer : answer_sheet.demographic)
        std::strcpy(answer, "respuesta ñ"_cp437);
    answer_sheet.ratings[0] = {3, 5};
    ASSERT_TRUE(save_answers());
    std::string saved = file_text(save_file_name, "rb");
    std::string lines;
    for (std::size_t i = 0; i < saved.size(); i++)
        if (saved[i] == '\n') {
            EXPECT_TRUE(i > 0 && saved[i - 1] == '\r') << "a bare line feed at byte " << i;
            lines += '\n';
        }
    EXPECT_EQ(lines.size(), 31u);

    clear_answer_sheet();
    std::FILE *file = open_for_reading(save_file_name);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(captured_output([&] { load_answers(file); }), "");
    std::fclose(file);
    EXPECT_STREQ(answer_sheet.demographic[26], "respuesta ñ"_cp437);
    EXPECT_EQ(answer_sheet.ratings[0].current, 3);
    EXPECT_EQ(answer_sheet.ratings[0].past, 5);
}

TEST_F(FilesInPlace, FilesAreReadAsBytes) {
    std::FILE *file = std::fopen("orva3.sav", "wb");
    std::fputs("a\r\n\x1A"
               "b",
               file);
    std::fclose(file);
    file = open_for_reading("orva3.sav");
    ASSERT_NE(file, nullptr);
    char bytes[8];
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 5u);
    EXPECT_EQ(std::string(bytes, 5), "a\r\n\x1A"
                                     "b");
    std::fclose(file);
}

// What cannot be read says why: a file that is missing means a new test, one that is
// there but held by another program must not be taken for none.
TEST_F(FilesInPlace, DevicesPipesFoldersAndHeldFilesAreNotRead) {
    HANDLE pipe = CreateNamedPipeA("\\\\.\\pipe\\orva3-files-test", PIPE_ACCESS_DUPLEX,
                                   PIPE_TYPE_BYTE, 1, 64, 64, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(CreateDirectoryA("carpeta", nullptr));
    std::fclose(std::fopen("retenido.sav", "wb"));
    HANDLE held = CreateFileA("retenido.sav", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    struct {
        const char *name;
        ReadFailure failure;
    } const cases[] = {
        {"NUL",                           ReadFailure::NotOrdinary},
        {"\\\\.\\pipe\\orva3-files-test", ReadFailure::NotOrdinary},
        {"carpeta",                       ReadFailure::NotOrdinary},
        {"falta.sav",                     ReadFailure::Missing    },
        {"no\\hay\\falta.sav",            ReadFailure::Missing    },
        {"retenido.sav",                  ReadFailure::Unreadable },
    };
    for (const auto &c : cases) {
        ReadFailure failure = ReadFailure::Missing;
        EXPECT_EQ(open_for_reading(c.name, failure), nullptr) << c.name;
        EXPECT_EQ(failure, c.failure) << c.name;
    }
    CloseHandle(held);
    CloseHandle(pipe);
}

// Names are UTF-8 inside the program: a file named in any language opens, and the path
// of a folder named so comes back whole.
TEST_F(FilesInPlace, NamesInAnyLanguage) {
    const char *folder = "\xC5\x81ukasz"; // Łukasz
    ASSERT_TRUE(CreateDirectoryW(L"\u0141ukasz", nullptr));
    ASSERT_TRUE(SetCurrentDirectoryW(L"\u0141ukasz"));
    HANDLE file = CreateFileW(L"\u0141\u00F3d\u017A.sav", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    std::FILE *opened = open_for_reading("\xC5\x81\xC3\xB3"
                                         "d\xC5\xBA.sav"); // Łódź.sav
    EXPECT_NE(opened, nullptr);
    if (opened) std::fclose(opened);

    char path[512];
    ASSERT_TRUE(absolute_path("orva3.htm", path, sizeof path));
    std::string expected = std::string("\\") + folder + "\\orva3.htm";
    EXPECT_EQ(std::string(path).substr(std::strlen(path) - expected.size()), expected) << path;
    SetCurrentDirectoryW(L"..");
}

// A file held open without leave to delete it (an editor, a virus scanner) cannot be
// replaced: the save fails, the file keeps its content and no temporary is left.
TEST_F(FilesInPlace, AFileThatCannotBeReplacedIsKept) {
    std::FILE *file = std::fopen(save_file_name, "wb");
    std::fputs("anterior\n", file);
    std::fclose(file);
    HANDLE held = CreateFileA(save_file_name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(save_answers());
    CloseHandle(held);
    EXPECT_EQ(file_text(save_file_name, "rb"), "anterior\n");
    EXPECT_EQ(entries(), std::vector<std::string>{save_file_name});
}

TEST_F(FilesInPlace, RenameOverReplacesAFile) {
    for (const char *name : {"nuevo", "viejo"}) {
        std::FILE *file = std::fopen(name, "wb");
        std::fputs(name, file);
        std::fclose(file);
    }
    EXPECT_TRUE(rename_over("nuevo", "viejo"));
    EXPECT_EQ(file_text("viejo", "rb"), "nuevo");
    EXPECT_EQ(entries(), std::vector<std::string>{"viejo"});
    EXPECT_FALSE(rename_over("falta", "viejo"));
}

TEST(TextFiles, AreLatin1) { EXPECT_EQ(text_file_charset(), TextCharset::Latin1); }

} // namespace
