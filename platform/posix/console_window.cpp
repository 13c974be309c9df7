// A terminal outlives the programs run in it: nothing to hold.
#include "platform/console_window.h"

void hold_window_at_exit() {}

bool window_is_own() { return false; }

void show_close_prompt() {}

void wait_for_close() {}
