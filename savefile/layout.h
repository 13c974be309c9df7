// The lines of a save file in their order, described once: the file's writer and
// loader, the e-mail body and the search for a body in mail all walk this table.
#pragma once

#include "model/bank.h"
#include "model/sheet.h"

#include <cassert>

// What a run of save-file lines holds. ORDER: save_sections
enum class SaveLineKind {
    Date,            // the program's date stamp
    Answer,          // one typed answer per line
    Ratings,         // the statements' pairs
    AspirationPicks, // the aspiration places' pairs
    TraitPicks,      // the trait places' pairs
};

struct SaveSection {
    SaveLineKind kind;
    int lines;
    int pairs;   // answer pairs on the line, none on a line of text
    int highest; // the largest number of a pair; 0 is unanswered
    bool spaced; // each number after a space, rather than one digit after another
};

// clang-format off
inline constexpr SaveSection save_sections[] = {
    // kind                         lines              pairs              highest           spaced
    {SaveLineKind::Date,            1,                 0,                 0,                false},
    {SaveLineKind::Answer,          demographic_count, 0,                 0,                false},
    {SaveLineKind::Ratings,         1,                 statement_count,   rating_count,     false},
    {SaveLineKind::AspirationPicks, 1,                 aspiration_places, aspiration_count, true },
    {SaveLineKind::TraitPicks,      1,                 trait_places,      trait_count,      true },
};
// clang-format on
inline constexpr int save_section_count = 5;
static_assert(sizeof save_sections / sizeof save_sections[0] == save_section_count);

constexpr bool sections_in_kind_order() {
    for (int k = 0; k < save_section_count; k++)
        if (static_cast<int>(save_sections[k].kind) != k) return false;
    return true;
}
static_assert(sections_in_kind_order(), "save_sections is indexed by SaveLineKind");

// The section of `kind`.
constexpr const SaveSection &save_section(SaveLineKind kind) {
    return save_sections[static_cast<int>(kind)];
}

// The first line (from 0) of the section of `kind`; save_line_count past the last.
constexpr int first_save_line(int section) {
    int line = 0;
    for (int k = 0; k < section; k++)
        line += save_sections[k].lines;
    return line;
}
constexpr int first_save_line(SaveLineKind kind) { return first_save_line(static_cast<int>(kind)); }

inline constexpr int save_line_count = first_save_line(save_section_count);

// The numbers on the lines of `kind`: two for each pair.
constexpr int save_numbers(SaveLineKind kind) { return 2 * save_section(kind).pairs; }

// Line `n` (from 0) of a save file: its section, and the line's place within it.
struct SaveLine {
    const SaveSection &section;
    int index;
};
constexpr SaveLine save_line(int n) {
    assert(n >= 0 && n < save_line_count);
    int section = 0;
    while (n >= first_save_line(section + 1))
        section++;
    return {save_sections[section], n - first_save_line(section)};
}

// The pairs that the numbers of a section of pairs give, in the sheet's order.
static_assert(sizeof(AnswerSheet::ratings) / sizeof(AnswerPair) ==
              save_section(SaveLineKind::Ratings).pairs);
static_assert(sizeof(AnswerSheet::aspiration_picks) / sizeof(AnswerPair) ==
              save_section(SaveLineKind::AspirationPicks).pairs);
static_assert(sizeof(AnswerSheet::trait_picks) / sizeof(AnswerPair) ==
              save_section(SaveLineKind::TraitPicks).pairs);
inline AnswerPair *save_pairs(AnswerSheet &sheet, SaveLineKind kind) {
    assert(save_section(kind).pairs > 0);
    return kind == SaveLineKind::Ratings           ? sheet.ratings
           : kind == SaveLineKind::AspirationPicks ? sheet.aspiration_picks
                                                   : sheet.trait_picks;
}
inline const AnswerPair *save_pairs(const AnswerSheet &sheet, SaveLineKind kind) {
    return save_pairs(const_cast<AnswerSheet &>(sheet), kind);
}
