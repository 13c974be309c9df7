// Saves on Linux that meet a full disk, a link planted in the file's place, or a named
// pipe or a folder given as the save file.
#include "../support.h"
#include "file_size_limit.h"

#include "model/bank.h"
#include "model/settings.h"
#include "platform/files.h"
#include "savefile/savefile.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using SaveInPlace = InTemporaryDirectory;

void fill_sheet() {
    for (char *answer : answer_sheet.demographic)
        std::strcpy(answer, "respuesta");
    for (AnswerPair &rating : answer_sheet.ratings)
        rating = {3, 5};
}

TEST_F(SaveInPlace, AFullDiskKeepsThePreviousFile) {
    fill_sheet();
    ASSERT_TRUE(save_answers());
    std::string previous_save = file_text(save_file_name);
    for (char *answer : answer_sheet.demographic)
        std::memset(answer, 'z', answer_length);

    // A limit below the new save's size fails its writes as a full disk would.
    bool saved = true;
    with_file_size_limit(4096, [&] { saved = save_answers(); });

    EXPECT_FALSE(saved);
    EXPECT_EQ(file_text(save_file_name), previous_save);
    EXPECT_EQ(entries(), std::vector<std::string>{save_file_name});
}

TEST_F(SaveInPlace, ALinkInThePlaceOfTheFileIsReplacedNotFollowed) {
    std::FILE *victim = std::fopen("elsewhere", "w");
    std::fputs("untouched\n", victim);
    std::fclose(victim);
    ASSERT_EQ(symlink("elsewhere", save_file_name), 0);
    ASSERT_TRUE(save_answers());
    EXPECT_EQ(file_text("elsewhere"), "untouched\n");
    struct stat status;
    ASSERT_EQ(lstat(save_file_name, &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
}

// What cannot be read says why: a missing file means a new test, anything else that is
// there is no save file to load. (A file that may not be read is tried by the end-to-end
// case save_file_unreadable, as another user: root may read any file.)
TEST_F(SaveInPlace, NamedPipesAndFoldersAreNotReadAsSaveFiles) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    ASSERT_EQ(mkdir("carpeta", 0700), 0);
    struct {
        const char *name;
        ReadFailure failure;
    } const cases[] = {
        {"pipe",            ReadFailure::NotOrdinary}, // at once: no writer ever comes
        {"carpeta",         ReadFailure::NotOrdinary},
        {"falta.sav",       ReadFailure::Missing    },
        {"falta/orva3.sav", ReadFailure::Missing    },
        {"pipe/orva3.sav",  ReadFailure::Missing    },
    };
    for (const auto &c : cases) {
        ReadFailure failure = ReadFailure::Unreadable;
        EXPECT_EQ(open_for_reading(c.name, failure), nullptr) << c.name;
        EXPECT_EQ(failure, c.failure) << c.name;
    }
}

} // namespace
