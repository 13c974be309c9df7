// Which sheets the item analysis counts: a copy of an earlier sheet never, a careless
// one (long runs of one rating, the mark of someone who did not read the statements)
// only when asked. The sheets left out or in doubt are listed for the report, up to a
// fixed number.
#pragma once

#include "receiver/analysis.h"
#include "receiver/sheets.h"

// A run of this many identical ratings or more, in one time, makes a sheet doubtful.
inline constexpr int doubtful_run = 40;

// The signs of carelessness on one sheet, over its 141 ratings of each time in the
// bank's order; an unrated statement ends a run.
struct CarelessSigns {
    int longest_run[pass_count]; // identical ratings one after another
    int rated;                   // ratings given, of 282
    int extremes;                // of them, 1 or 7
    bool doubtful;               // a run of doubtful_run or more in a time
};

// Reads the signs of the answer sheet as it stands.
void read_careless_signs(CarelessSigns &signs);

inline constexpr int listed_sheets = 200; // in the report; the rest are counted
inline constexpr int listed_name   = 256; // bytes of a listed name, with its terminating zero

struct ListedSheet {
    char name[listed_name];
    char first[listed_name]; // the sheet it copies; "" for a doubtful sheet
    CarelessSigns signs;
    bool left_out;
};

struct Screening {
    bool without_doubtful; // doubtful sheets are left out
    long long read;        // sheets that loaded
    long long copies;      // of them, copies of an earlier sheet: always left out
    long long doubtful;    // of the others, doubtful
    long long used;        // sheets in the analysis
    int listed;
    ListedSheet sheet[listed_sheets];
};

// Empties `screening`; `without_doubtful` leaves the doubtful sheets out.
void start_screening(Screening &screening, bool without_doubtful);

// Counts the sheet in the answer sheet, read from `origin`, and lists it when it is a
// copy or doubtful. Returns whether the analysis counts it.
bool screen_sheet(Screening &screening, const SheetOrigin &origin);
