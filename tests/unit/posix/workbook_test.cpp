// The workbook writer's failures: a file that cannot be made, and a row beyond what a
// sheet holds, which leaves the file that was there as it was. What a written workbook
// holds is read back by LibreOffice and pandas (tests/e2e/workbook_matches_table.py).
#include "../support.h"
#include "receiver/xlsx.h"

#include <string>

namespace {

class Workbook : public InTemporaryDirectory {};

// A sheet of one row of `cells`.
struct OneRow {
    const WorkbookCell *cells;
    int count;
};

void put_one_row(SheetRows &rows, void *context) {
    const OneRow &row = *static_cast<const OneRow *>(context);
    rows.put(rows, row.cells, row.count);
}

WorkbookFailure write_one_row(const char *path, const WorkbookCell *cells, int count) {
    OneRow row                 = {cells, count};
    const WorkbookSheet sheets = {"hoja", put_one_row, &row};
    return write_workbook(path, &sheets, 1);
}

TEST_F(Workbook, IsWrittenOrSaysWhyNot) {
    const WorkbookCell cells[] = {
        {CellKind::Text,   "texto", 0,     0},
        {CellKind::Number, "",      57.41, 2},
        {CellKind::Whole,  "",      7,     0},
        {CellKind::Empty,  "",      0,     0},
    };
    ASSERT_TRUE(workbooks_available());
    EXPECT_EQ(write_one_row("libro.xlsx", cells, 4), WorkbookFailure::None);
    EXPECT_EQ(file_text("libro.xlsx", "rb").substr(0, 4), "PK\x03\x04") << "a zip file";
    EXPECT_EQ(write_one_row("no-existe/libro.xlsx", cells, 4), WorkbookFailure::FileNotMade);
    EXPECT_EQ(entries(), std::vector<std::string>{"libro.xlsx"});
}

TEST_F(Workbook, ARowBeyondTheFormatLeavesTheOldFile) {
    std::FILE *old = std::fopen("libro.xlsx", "w");
    ASSERT_TRUE(old);
    std::fputs("el libro de antes", old);
    std::fclose(old);
    std::string long_text(40000, 'a'); // a cell holds 32,767 characters
    const WorkbookCell too_long[] = {
        {CellKind::Text, long_text.c_str(), 0, 0}
    };
    EXPECT_EQ(write_one_row("libro.xlsx", too_long, 1), WorkbookFailure::TooLarge);
    static WorkbookCell too_many[16385];
    for (WorkbookCell &cell : too_many)
        cell = {CellKind::Whole, "", 1, 0};
    EXPECT_EQ(write_one_row("libro.xlsx", too_many, 16385), WorkbookFailure::TooLarge);
    EXPECT_EQ(file_text("libro.xlsx"), "el libro de antes");
    EXPECT_EQ(entries(), std::vector<std::string>{"libro.xlsx"});
}

} // namespace
