// The one reading of percent escapes: the whole encoded file's, and the search's for a
// body in mail.
#include "receiver/percent_decoding.h"

namespace {

// The next byte that is no raw line break, or -1 at the end.
int next_raw(PercentReader &r) {
    while (r.p < r.end && (*r.p == '\r' || *r.p == '\n'))
        r.p++;
    return r.p < r.end ? static_cast<unsigned char>(*r.p++) : -1;
}

int hex_digit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

int next_percent_decoded(PercentReader &r) {
    int c = next_raw(r);
    if (c < 0) {
        r.last = r.p;
        return percent_end;
    }
    r.last = r.p - 1;
    if (c != '%') return c;
    int high = hex_digit(next_raw(r));
    int low  = hex_digit(next_raw(r));
    return high >= 0 && low >= 0 ? high * 16 + low : percent_broken;
}
