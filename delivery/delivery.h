// The end of the test: the reports, the browser and the e-mail; the interview saves the
// sheet between the reports and the e-mail.
#pragma once

// Writes the reports of the sheet as it stands and shows them.
void deliver_results();

// Composes the e-mail request for the results address: in the mail program where the
// system can hand it the whole message, else as a mailto: address for the desktop.
// `saved` tells whether orva3.sav was just written with these answers, to be attached.
void send_mail_request(bool saved);
