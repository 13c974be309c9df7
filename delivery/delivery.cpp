// Results delivery. The reports and the e-mail are not produced yet; the answers are
// saved once more so that nothing typed is lost.
#include "delivery/delivery.h"

#include "model/state.h"
#include "output/cp437.h"
#include "platform/console.h"
#include "savefile/savefile.h"

void deliver_results() {
    console_printf(
        "AVISO: ¡Ha llegado al final de la prueba. Todos los reactivos han sido contestados!\n"_cp437);
    if (save_answers())
        console_printf("AVISO: Archivo creado guardado %s\n", save_file_name);
    else
        console_printf("ERROR: No fue posible crear el archivo para guardar %s!\n", save_file_name);
    program_state.sink = stdout;
}
