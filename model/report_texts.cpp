// Wording of the results report.
#include "model/report_texts.h"
#include "output/cp437.h"

const char *const demographics_heading = "INFORMACIÓN DEMOGRÁFICA"_latin1;
const char *const ray_lines_heading    = "LÍNEAS DE RAYO"_latin1;
const char *const aspirations_heading  = "ASPIRACIONES MÁS ELEVADAS"_latin1;
