// Fuzz target: load_answers (savefile/savefile.h) on arbitrary bytes, as a damaged or
// foreign orva3.sav would give it.
//
// Besides the sanitizers' checks (no out-of-bounds access, no undefined behaviour, no
// leak), each input checks the loader's promise that it mends whatever it reads:
// whatever sheet it makes of the bytes is a valid one, so that saving it and loading
// the save again prints no message and gives back the same sheet, byte for byte.
#include "fuzz_support.h"

#include "model/sheet.h"
#include "model/state.h"
#include "savefile/savefile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    fuzz::enter_work_directory(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::start_output();
    reset_program_state();
    clear_answer_sheet();

    // fmemopen wants at least one byte; an empty file is /dev/null.
    std::FILE *stream = size > 0 ? fmemopen(const_cast<std::uint8_t *>(data), size, "r")
                                 : std::fopen("/dev/null", "r");
    if (!stream) fuzz::fail("the input cannot be opened as a stream");
    load_answers(stream);
    std::fclose(stream);

    std::size_t saved_size = 0;
    char *saved            = fuzz::saved_sheet(saved_size);
    fuzz::check_round_trip(saved, saved_size);
    std::free(saved);
    return 0;
}
