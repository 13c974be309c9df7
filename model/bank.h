// The question bank: the constant tables of the four parts of the test, the answer
// scale and the colour table. Every text is code page 437; tables are 0-based and
// the person sees items numbered from 1.
#pragma once

inline constexpr int part_count        = 4;
inline constexpr int demographic_count = 27;
inline constexpr int statement_count   = 141;
inline constexpr int aspiration_count  = 14; // aspirations offered
inline constexpr int aspiration_places = 13; // places ranked in each pass
inline constexpr int trait_count       = 28; // traits offered
inline constexpr int trait_places      = 5;  // places ranked in each pass
inline constexpr int ray_count         = 7;
inline constexpr int rating_count      = 7; // ratings 1..7; 0 means unanswered
inline constexpr int colour_count      = 10;

// Items walked in each part; index with `part_size`.
extern const int part_sizes[part_count];

// Number of items of a part 1..4.
inline int part_size(int part) { return part_sizes[part - 1]; }

// The last pass of a part: parts 3 and 4 are asked for now (0) and for the past (1).
inline int last_pass(int part) { return part >= 3 ? 1 : 0; }

struct DemographicItem {
    const char *prompt;        // shown when asking
    const char *label;         // put before the answer in the report and the listing
    const char *sample_answer; // copied in by the fill commands
};

// Bits of `Statement::flags`.
enum StatementFlag {
    GENERAL = 1, // counts for the ray in general
    TYPE_A  = 2,
    TYPE_B  = 4,
};

struct Statement {
    int ray;      // 1..7
    int flags;    // StatementFlag bits
    int reversed; // 1: the rating is mirrored before scoring
    int skipped;  // 1: asked and stored, but left out of every score
    const char *text;
};

struct Aspiration {
    int ray;
    const char *text;
};

struct Trait {
    int ray;
    const char *text;
};

struct ScaleEntry {
    const char *label;        // "Definitivamente Verdadero"
    const char *abbreviation; // "DV"
};

extern const DemographicItem demographic_items[demographic_count];
extern const Statement statements[statement_count];
extern const Aspiration aspirations[aspiration_count];
extern const Trait traits[trait_count];
extern const ScaleEntry answer_scale[rating_count + 1]; // indexed by rating 0..7
extern const char *const colour_names[colour_count];    // a ray's number is its colour

// The type letter of a statement: "a", "b" or "".
const char *statement_type_letter(const Statement &statement);
