// Writes generated answer sheets as save files, for the end-to-end checks of
// `orva3 --analisis`, with the same answers as CSV for R.
//   sample_sheets COUNT SEED DIR [STRAIGHT_LINERS]
// DIR/hojas/hoja00000.sav ... the save files; DIR/calificaciones.csv the ratings of
// each sheet in the same order; DIR/afirmaciones.csv the statement table. With
// STRAIGHT_LINERS, that many sheets of people who give one rating throughout follow
// the COUNT others in hojas/, numbered on (calificaciones.csv holds the others only).
#include "sheet_model.h"

#include "model/bank.h"
#include "model/state.h"
#include "savefile/savefile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char **argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s COUNT SEED DIR [STRAIGHT_LINERS]\n", argv[0]);
        return 2;
    }
    int count                       = std::atoi(argv[1]);
    unsigned seed                   = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    std::filesystem::path directory = argv[3];
    std::filesystem::create_directories(directory / "hojas");
    reset_program_state();
    int liners = argc == 5 ? std::atoi(argv[4]) : 0;
    for (int person = 0; person < count + liners; person++) {
        if (person < count)
            generate_model_sheet(seed, person);
        else
            generate_straight_liner(seed, person - count);
        char name[32];
        std::snprintf(name, sizeof name, "hoja%05d.sav", person);
        std::FILE *file = std::fopen((directory / "hojas" / name).string().c_str(), "wb");
        if (!file) return 1;
        write_answers(file, false);
        if (std::fclose(file) != 0) return 1;
    }
    std::FILE *ratings    = std::fopen((directory / "calificaciones.csv").string().c_str(), "wb");
    std::FILE *statements = std::fopen((directory / "afirmaciones.csv").string().c_str(), "wb");
    if (!ratings || !statements) return 1;
    write_model_ratings(ratings, seed, count);
    write_statement_table(statements);
    return std::fclose(ratings) != 0 || std::fclose(statements) != 0;
}
