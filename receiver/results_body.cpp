// Finding the results body in a text: the numbers at its end fix its shape (282 rating
// digits, then 26 and 10 picks, each run ending its line), so the search goes from
// every date line to the picks and back over the digits; what stands between the date
// and the digits are the answers, rejoined where a wrap broke them.
#include "receiver/results_body.h"

#include "model/bank.h"
#include "model/sheet.h"
#include "receiver/answer_lines.h"
#include "receiver/percent_decoding.h"
#include "savefile/layout.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

constexpr int rating_digits      = save_numbers(SaveLineKind::Ratings);
constexpr int aspiration_numbers = save_numbers(SaveLineKind::AspirationPicks);
constexpr int trait_numbers      = save_numbers(SaveLineKind::TraitPicks);
constexpr int pick_numbers       = aspiration_numbers + trait_numbers;
// The search reads the layout's last three lines in this shape.
static_assert(first_save_line(SaveLineKind::AspirationPicks) ==
                      first_save_line(SaveLineKind::Ratings) + 1 &&
                  first_save_line(SaveLineKind::TraitPicks) + 1 == save_line_count,
              "the body ends in its ratings, its aspiration picks and its trait picks");
// Past this many lines after its date line no body goes on: 27 answers of 509
// characters wrapped at 30 columns, the digits and the picks take about 520.
constexpr int body_line_limit = 2048;
// Date lines tried in one text: a body comes after a greeting, seldom after more than a
// few dates; the bound keeps a text made of date lines from taking long.
constexpr int date_line_limit = 100;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The lines from `p` up to `end`, each without its line end and trailing blanks.
int split_lines(const char *p, const char *end, TextLine *lines, int capacity) {
    int count = 0;
    while (p < end && count < capacity) {
        const char *stop = static_cast<const char *>(std::memchr(p, '\n', end - p));
        const char *next = stop ? stop + 1 : end;
        if (!stop) stop = end;
        while (stop > p && (stop[-1] == '\r' || is_blank(stop[-1])))
            stop--;
        lines[count++] = {p, static_cast<int>(stop - p)};
        p              = next;
    }
    return count;
}

const char *skip_blanks(const char *p, const char *end) {
    while (p < end && is_blank(*p))
        p++;
    return p;
}

// "Junio 26, 2022": a word of letters, a day of one or two digits, a comma and a year.
bool is_date_line(const TextLine &line) {
    const char *p = line.start, *end = line.start + line.length;
    const char *word = p;
    while (p < end && is_letter(*p))
        p++;
    if (p == word || p == end || *p++ != ' ') return false;
    const char *day = p;
    while (p < end && is_digit(*p))
        p++;
    if (p - day < 1 || p - day > 2 || end - p != 6 || p[0] != ',' || p[1] != ' ') return false;
    for (p += 2; p < end; p++)
        if (!is_digit(*p)) return false;
    return true;
}

// The digits of a line of rating digits, or -1 for a line that is not one.
int rating_line_digits(const TextLine &line) {
    const char *end = line.start + line.length;
    const char *p   = skip_blanks(line.start, end);
    if (p == end) return -1;
    for (const char *q = p; q < end; q++)
        if (!is_digit(*q)) return -1;
    return static_cast<int>(end - p);
}

// The picks from line `first` on: 26 numbers, the last ending its line, then 10 more,
// likewise. Fills `picks` and returns true when they stand there.
bool read_picks(const TextLine *lines, int count, int first, TextLine (&picks)[pick_numbers]) {
    int n = 0;
    for (int i = first; i < count; i++) {
        const char *p = lines[i].start, *end = p + lines[i].length;
        if (skip_blanks(p, end) == end) return false;
        while ((p = skip_blanks(p, end)) < end) {
            const char *number = p;
            if (*p == '-') p++;
            const char *digits = p;
            while (p < end && is_digit(*p))
                p++;
            if (p == digits || p - digits > 3 || (p < end && !is_blank(*p))) return false;
            // A run of picks ends its line: nothing may follow the 26th on its line.
            if (n == pick_numbers || (n == aspiration_numbers && number != lines[i].start &&
                                      skip_blanks(lines[i].start, number) != number))
                return false;
            picks[n++] = {number, static_cast<int>(p - number)};
        }
        if (n == pick_numbers) return true;
    }
    return false;
}

// Appends to a save file's bytes, never beyond its buffer.
struct SaveWriter {
    AnswerFileText &out;
    bool full;
};

void put(SaveWriter &w, const char *bytes, std::size_t length) {
    if (w.full || w.out.length + length > answer_file_limit) {
        w.full = true;
        return;
    }
    std::memcpy(w.out.bytes + w.out.length, bytes, length);
    w.out.length += length;
}

void put_line(SaveWriter &w, const TextLine &line) {
    put(w, line.start, static_cast<std::size_t>(line.length));
    put(w, "\n", 1);
}

// The text being searched: its bytes, and the "…" that end its lines.
struct SearchedText {
    const char *start, *end;
    const LineEndEllipses &ellipses;
};

// Whether the "..." that ends at `p` stands for a "…", the mark of a shortened answer.
bool ends_with_cut_mark(const SearchedText &t, const char *p) {
    std::uint32_t offset      = static_cast<std::uint32_t>(p - t.start);
    const std::uint32_t *ends = t.ellipses.ends, *last = ends + t.ellipses.count;
    const std::uint32_t *found = std::lower_bound(ends, last, offset);
    return found != last && *found == offset;
}

// An answer's lines joined by a space, as many characters as an answer holds. An answer
// of one line keeps the spaces that end it, as the text holds them; those of a wrapped
// answer's lines are where a wrap broke it. Returns false when some of its text did not
// fit; `shortened` tells whether it is an answer shortened for the e-mail, written
// without its mark.
bool put_answer(SaveWriter &w, const TextLine *lines, AnswerSpan span, const SearchedText &t,
                bool &shortened) {
    const TextLine &last = lines[span.first + span.count - 1];
    shortened            = ends_with_cut_mark(t, last.start + last.length);
    int room             = answer_length;
    bool kept            = true;
    for (int i = span.first; i < span.first + span.count; i++) {
        const char *p = lines[i].start, *end = p + lines[i].length;
        if (shortened && &lines[i] == &last) end -= 3;
        if (span.count == 1)
            while (end < t.end && *end == ' ')
                end++;
        if (i > span.first) {
            p = skip_blanks(p, end);
            // The space that the wrap took, unless nothing of the line would follow it.
            if (room < 2) {
                kept = kept && p == end;
                continue;
            }
            put(w, " ", 1);
            room--;
        }
        int length = static_cast<int>(end - p) < room ? static_cast<int>(end - p) : room;
        put(w, p, static_cast<std::size_t>(length));
        room -= length;
        kept = kept && length == static_cast<int>(end - p);
    }
    put(w, "\n", 1);
    return kept;
}

BodyFault furthest(BodyFault a, BodyFault b) { return a > b ? a : b; }

// The body whose date is lines[0], found by its picks, in the text `t`; not found when
// none stands there, with how far it got.
FoundBody read_body_lines(const TextLine *lines, int count, const SearchedText &t,
                          AnswerFileText &out) {
    static TextLine picks[pick_numbers];
    BodyFault fault = BodyFault::NoPicks;
    for (int e = 1; e < count; e++) {
        if (!read_picks(lines, count, e, picks)) continue;
        fault            = furthest(fault, BodyFault::NoRatings);
        int first_rating = e, digits = 0;
        while (digits < rating_digits && first_rating > 1) {
            int more = rating_line_digits(lines[first_rating - 1]);
            if (more < 0) break;
            digits += more;
            first_rating--;
        }
        if (digits != rating_digits) continue;
        fault = furthest(fault, BodyFault::NoAnswers);
        AnswerSpan answers[demographic_count];
        AnswerJoin join = join_answer_lines(lines + 1, first_rating - 1, answers);
        if (!join.joined) continue;

        out.length            = 0;
        out.shortened_answers = 0;
        SaveWriter w          = {out, false};
        unsigned long cut     = 0;
        put_line(w, lines[0]);
        for (int item = 0; item < demographic_count; item++) {
            bool shortened;
            if (!put_answer(w, lines + 1, answers[item], t, shortened)) cut |= 1UL << item;
            if (shortened) out.shortened_answers |= 1u << item;
        }
        for (int i = first_rating; i < e; i++) {
            const char *p = skip_blanks(lines[i].start, lines[i].start + lines[i].length);
            put(w, p, static_cast<std::size_t>(lines[i].start + lines[i].length - p));
        }
        for (int n = 0; n < pick_numbers; n++) {
            if (n == 0 || n == aspiration_numbers) put(w, "\n", 1);
            put(w, " ", 1);
            put(w, picks[n].start, static_cast<std::size_t>(picks[n].length));
        }
        put(w, "\n", 1);
        const TextLine &last = picks[pick_numbers - 1];
        if (!w.full)
            return {true, join.exact,
                    static_cast<std::size_t>(last.start + last.length - lines[0].start), cut,
                    BodyFault::None};
    }
    return {false, false, 0, 0, fault};
}

bool is_unreserved(int c) {
    return is_letter(static_cast<char>(c)) || is_digit(static_cast<char>(c)) || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The next character of the encoded text, decoded: an escape gives its byte; -1 at the
// end, at a character that no encoded body holds, or at a broken escape.
int next_decoded(PercentReader &r) {
    const char *before = r.p;
    int c              = next_percent_decoded(r);
    if (c >= 0 && (*r.last == '%' || is_unreserved(c))) return c;
    r.p = before;
    return -1;
}

// The start of an encoded date line "Junio%2026%2C%202022%0A" at `p`: letters, then
// the escaped space, day, comma, space, year and line break.
bool is_encoded_date(const char *p, const char *end) {
    PercentReader r = {p, end, p};
    int c, letters = 0;
    while ((c = next_decoded(r)) >= 0 && is_letter(static_cast<char>(c)))
        letters++;
    if (letters == 0 || c != ' ') return false;
    int day = 0;
    while ((c = next_decoded(r)) >= 0 && is_digit(static_cast<char>(c)))
        day++;
    if (day < 1 || day > 2 || c != ',' || next_decoded(r) != ' ') return false;
    for (int k = 0; k < 4; k++)
        if (!is_digit(static_cast<char>(next_decoded(r)))) return false;
    return next_decoded(r) == '\n';
}

// Where the encoded body that starts at `p` ends: after the last digit of its tenth
// trait pick, so that a signature joined to it by the dropped line breaks stays out.
const char *encoded_body_end(const char *p, const char *end) {
    PercentReader r = {p, end, p};
    int line_breaks = 0, numbers = 0, previous = -1;
    for (;;) {
        const char *here = r.p;
        int c            = next_decoded(r);
        bool digit       = c >= 0 && is_digit(static_cast<char>(c));
        if (c < 0 || (numbers == trait_numbers && !digit)) return here;
        if (line_breaks == first_save_line(SaveLineKind::TraitPicks) && digit &&
            !is_digit(static_cast<char>(previous)))
            numbers++;
        if (c == '\n') line_breaks++;
        previous = c;
    }
}

// The body still percent-encoded from `p`, decoded and then read as a decoded one; its
// end is where the encoded text ends.
FoundBody read_encoded_body(const char *p, const char *end, AnswerFileText &out) {
    static AnswerFileText encoded, decoded;
    static LineEndEllipses ellipses;
    const char *start = p;
    const char *stop  = encoded_body_end(p, end);
    FoundBody none    = {false, false, 0, 0, BodyFault::NoPicks};
    encoded.length    = 0;
    for (; p < stop && encoded.length < answer_file_limit; p++)
        if (*p != '\r' && *p != '\n') encoded.bytes[encoded.length++] = *p;
    if (p < stop || !decode_answer_file(encoded.bytes, encoded.length, decoded, ellipses))
        return none;
    static TextLine lines[body_line_limit];
    const SearchedText t = {decoded.bytes, decoded.bytes + decoded.length, ellipses};
    int count            = split_lines(t.start, t.end, lines, body_line_limit);
    if (count == 0 || !is_date_line(lines[0])) return none;
    FoundBody body = read_body_lines(lines, count, t, out);
    body.end       = static_cast<std::size_t>(stop - start);
    return body;
}

} // namespace

FoundBody find_results_body(const char *whole, std::size_t size, std::size_t from,
                            const LineEndEllipses &ellipses, AnswerFileText &out) {
    assert(from <= size);
    const char *text     = whole + from;
    const char *end      = whole + size;
    const SearchedText t = {whole, end, ellipses};
    static TextLine lines[body_line_limit];
    int dates       = 0;
    BodyFault fault = BodyFault::None;
    for (const char *p = text; p < end && dates < date_line_limit;) {
        const char *line_end = static_cast<const char *>(std::memchr(p, '\n', end - p));
        const char *next     = line_end ? line_end + 1 : end;
        if (is_letter(*p)) {
            split_lines(p, next, lines, 1);
            FoundBody body = {false, false, 0, 0, BodyFault::None};
            // A whole mailto: address pasted in holds the body after its "body=".
            const char *encoded = p + mailto_body_offset(p, static_cast<std::size_t>(end - p));
            if (is_date_line(lines[0])) {
                int count = split_lines(p, end, lines, body_line_limit);
                body      = read_body_lines(lines, count, t, out);
                dates++;
            } else if (is_encoded_date(encoded, end)) {
                body = read_encoded_body(encoded, end, out);
                body.end += static_cast<std::size_t>(encoded - p);
                dates++;
            }
            if (body.found) {
                body.end += static_cast<std::size_t>(p - text);
                return body;
            }
            fault = furthest(fault, body.fault);
        }
        p = next;
    }
    return {false, false, 0, 0, fault};
}

bool holds_date_line(const char *text, std::size_t size) {
    const char *end = text + size;
    for (const char *p = text; p < end;) {
        const char *line_end = static_cast<const char *>(std::memchr(p, '\n', end - p));
        const char *next     = line_end ? line_end + 1 : end;
        TextLine line        = {p, 0};
        split_lines(p, next, &line, 1);
        if (is_letter(*p) && (is_date_line(line) || is_encoded_date(p, end))) return true;
        p = next;
    }
    return false;
}

bool begins_with_date_line(const char *text, std::size_t size) {
    TextLine line;
    return split_lines(text, text + size, &line, 1) == 1 && is_date_line(line);
}
