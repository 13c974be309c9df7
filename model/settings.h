// Addresses that belong to the deployment; they are fixed when the program is built.
#pragma once

extern const char *const results_address;    // receives the results by e-mail
extern const char *const web_address;        // the program's web page, shown in the banner
extern const char *const info_address;       // more information, in the report
extern const char *const donation_address;   // contributions, in the report
extern const char *const logo_image_address; // logo at the top of the HTML report

// The program's date stamp: banner, report, save file and e-mail.
extern const char *const program_date;
