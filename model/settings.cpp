// The deployment's addresses, given when the program is configured (see CMakeLists.txt).
#include "model/settings.h"

#include "model/logo.h"

const char *const results_address  = ORVA3_RESULTS_ADDRESS;
const char *const web_address      = ORVA3_WEB_ADDRESS;
const char *const info_address     = ORVA3_INFO_ADDRESS;
const char *const donation_address = ORVA3_DONATION_ADDRESS;
const char *const program_date     = "Junio 26, 2022";

// Without an image of the deployment's own, the report carries the program's logo.
const char *const logo_image_address =
    ORVA3_LOGO_IMAGE_ADDRESS[0] ? ORVA3_LOGO_IMAGE_ADDRESS : logo::address.text;
