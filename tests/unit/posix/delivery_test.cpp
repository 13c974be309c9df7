// Results delivery when the disk fills: a report that could not be written whole is
// reported as an error, never as created, and no viewer is started for it.
#include "../support.h"
#include "delivery/delivery.h"
#include "file_size_limit.h"

#include "model/sheet.h"
#include "output/cp437.h"
#include "savefile/savefile.h"

#include <cstring>

namespace {

using DeliveryInPlace = InTemporaryDirectory;

TEST_F(DeliveryInPlace, ReportsThatDoNotFitAreErrorsAndTheSaveStillHappens) {
    for (auto &answer : answer_sheet.demographic)
        std::strcpy(answer, "respuesta");
    set_variable("ORVA3_OPENER", "/bin/true");
    std::string output;
    // Far below either report, above the save file.
    with_file_size_limit(2048, [&] { output = captured_output(deliver_results); });
    unset_variable("ORVA3_OPENER");

    EXPECT_NE(output.find("ERROR: ¡No fue posible crear el archivo de texto de resultados "
                          "orva3.txt!\n"_cp437),
              std::string::npos);
    EXPECT_NE(output.find("ERROR: ¡No fue posible crear el archivo HTML de resultados "
                          "orva3.htm!\n"_cp437),
              std::string::npos);
    EXPECT_EQ(output.find("AVISO: Creado"), std::string::npos);
    EXPECT_EQ(output.find("Navegador"), std::string::npos);
    EXPECT_NE(output.find("AVISO: Archivo creado guardado orva3.sav\n"), std::string::npos);
    EXPECT_EQ(program_state.sink, stdout);
}

} // namespace
