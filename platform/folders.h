// Folders among the names the program is given: a mail folder (Maildir) is one.
#pragma once

// True when `name` is a folder (a link to one included).
bool is_folder(const char *name);
