// The end of the test: the reports, the browser, the last save and the e-mail.
#pragma once

// Takes the sheet as it stands; returns with the sink at standard output.
void deliver_results();
