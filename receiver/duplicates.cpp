// Fingerprints of the sheets read: FNV-1a over the answers as the save file holds
// them, so that two copies of one sheet agree whatever message or file carried them.
#include "receiver/duplicates.h"

#include "model/sheet.h"

#include <cassert>
#include <cstring>

namespace {

constexpr unsigned long long fnv_offset = 14695981039346656037ull;
constexpr unsigned long long fnv_prime  = 1099511628211ull;
constexpr unsigned index_mask           = 4 * remembered_sheets - 1;
static_assert((4 * remembered_sheets & index_mask) == 0, "the index is a power of two");

void mix_bytes(unsigned long long &hash, const void *bytes, std::size_t length) {
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
    for (std::size_t i = 0; i < length; i++)
        hash = (hash ^ p[i]) * fnv_prime;
}

void mix_number(unsigned long long &hash, int number) {
    unsigned char byte = static_cast<unsigned char>(number);
    mix_bytes(hash, &byte, 1);
}

// 0 stands for "no Message-ID", so no hash is 0.
unsigned long long nonzero(unsigned long long hash) { return hash ? hash : 1; }

unsigned long long answers_hash() {
    unsigned long long hash = fnv_offset;
    // Each answer ends with its terminating zero, so that answers cannot run together.
    for (const char *answer : answer_sheet.demographic)
        mix_bytes(hash, answer, std::strlen(answer) + 1);
    for (const AnswerPair &p : answer_sheet.ratings) {
        mix_number(hash, p.current);
        mix_number(hash, p.past);
    }
    for (const AnswerPair &p : answer_sheet.aspiration_picks) {
        mix_number(hash, p.current);
        mix_number(hash, p.past);
    }
    for (const AnswerPair &p : answer_sheet.trait_picks) {
        mix_number(hash, p.current);
        mix_number(hash, p.past);
    }
    return nonzero(hash);
}

// The key of sheet `result` (0 stands for 1) of the message with `message_id`.
unsigned long long message_hash(const char *message_id, int result) {
    unsigned long long hash = fnv_offset;
    mix_bytes(hash, message_id, std::strlen(message_id) + 1);
    mix_bytes(hash, &result, sizeof result);
    return nonzero(hash);
}

// Where a hash's probe starts: its high bits spread by a multiplication, as FNV's low
// bits alone follow the last byte closely.
unsigned first_slot(unsigned long long hash, bool of_message) {
    unsigned long long mixed =
        (hash ^ (of_message ? 0x9E3779B97F4A7C15ull : 0)) * 0xBF58476D1CE4E5B9ull;
    return static_cast<unsigned>(mixed >> 40) & index_mask;
}

unsigned long long key_of(const SheetFingerprint &f, bool of_message) {
    return of_message ? f.message_id : f.answers;
}

// The row that holds `hash` as its key of that kind, or -1; `slot` ends at the slot
// where it is, or at the empty one where it would go.
int look_up(const SeenSheets &seen, unsigned long long hash, bool of_message, unsigned &slot) {
    for (slot = first_slot(hash, of_message);; slot = (slot + 1) & index_mask) {
        unsigned row = seen.index[slot];
        if (row == 0) return -1;
        if (key_of(seen.sheet[row - 1], of_message) == hash) return static_cast<int>(row - 1);
    }
}

} // namespace

void clear_seen_sheets(SeenSheets &seen) {
    // The whole index is written once here: the hashes would otherwise touch its pages
    // one by one, and the memory would grow with the sheets read.
    std::memset(seen.index, 0, sizeof seen.index);
    seen.count         = 0;
    seen.full_reported = false;
}

CopyKind find_copy(SeenSheets &seen, const char *message_id, const SheetPlace &where,
                   SheetFingerprint &first, bool &full) {
    full                  = false;
    int result            = where.result > 0 ? where.result : 1;
    SheetFingerprint f    = {answers_hash(), message_id[0] ? message_hash(message_id, result) : 0,
                             where};
    unsigned message_slot = 0, answers_slot = 0;
    int row = f.message_id ? look_up(seen, f.message_id, true, message_slot) : -1;
    if (row >= 0) {
        first = seen.sheet[row];
        return CopyKind::SameMessage;
    }
    row = look_up(seen, f.answers, false, answers_slot);
    if (row >= 0) {
        first = seen.sheet[row];
        return CopyKind::SameAnswers;
    }
    if (seen.count == remembered_sheets) {
        full               = !seen.full_reported;
        seen.full_reported = true;
        return CopyKind::None;
    }
    // At most two keys per row keep the index at most half full, so a probe always ends.
    assert(seen.count * 2 < static_cast<int>(index_mask));
    seen.sheet[seen.count++] = f;
    seen.index[answers_slot] = static_cast<unsigned>(seen.count);
    if (f.message_id) {
        // The answers' key may have taken the message's slot.
        look_up(seen, f.message_id, true, message_slot);
        seen.index[message_slot] = static_cast<unsigned>(seen.count);
    }
    return CopyKind::None;
}
