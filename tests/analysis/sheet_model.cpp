// The model behind the generated answer sheets. Its random numbers come from a
// generator of its own, so that a seed gives the same sheets wherever the tests run.
#include "sheet_model.h"

#include "model/bank.h"
#include "model/sheet.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// SplitMix64: small, and the same on every system and compiler.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z               = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z               = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    // Box and Muller: one standard normal number.
    double normal() {
        double u = 1 - uniform(), v = uniform();
        return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
    }
};

constexpr double stability = 0.6; // correlation of a person's level now and in the past

// How strongly statement `i` follows its ray's level: from 0.2 (a statement that
// barely measures its ray) to 1.2.
double loading(int i) { return 0.2 + (i * 7 % 11) / 10.0; }

// How far statement `i` leans towards true (negative) or false (positive).
double lean(int i) { return (i * 37 % 21 - 10) / 8.0; }

// The ray whose level statement `i` follows.
int followed_ray(int i) {
    return i + 1 == model_misplaced_statement ? model_misplaced_ray : statements[i].ray;
}

} // namespace

void generate_model_sheet(unsigned seed, int index) {
    Random random = {static_cast<std::uint64_t>(seed) << 32 | static_cast<unsigned>(index)};
    random.next();
    clear_answer_sheet();
    double level[2][ray_count + 1];
    for (int ray = 1; ray <= ray_count; ray++) {
        level[0][ray] = random.normal();
        level[1][ray] =
            stability * level[0][ray] + std::sqrt(1 - stability * stability) * random.normal();
    }
    // One person in eight stops somewhere among the statements, after its current rating.
    bool stops     = index % 8 == 7;
    int last_rated = stops ? static_cast<int>(random.next() % statement_count) : statement_count;
    for (int i = 0; i < statement_count && i <= last_rated; i++)
        for (int time = 0; time < 2; time++) {
            if (i == last_rated && time == 1) break;
            const Statement &s = statements[i];
            double value       = 4 + lean(i) - 1.3 * loading(i) * level[time][followed_ray(i)] +
                           1.1 * random.normal();
            int rating = static_cast<int>(std::lround(value));
            rating     = rating < 1 ? 1 : rating > rating_count ? rating_count : rating;
            pass_answer(answer_sheet.ratings[i], time) =
                s.reversed ? rating_count + 1 - rating : rating;
        }
    if (stops) return;
    for (int item = 0; item < demographic_count; item++)
        store_answer(item, demographic_items[item].sample_answer);
    for (int j = 0; j < aspiration_places; j++)
        answer_sheet.aspiration_picks[j] = {j + 1, aspiration_count - j};
    for (int j = 0; j < trait_places; j++)
        answer_sheet.trait_picks[j] = {j + 1, trait_count - j};
}

void generate_straight_liner(unsigned seed, int index) {
    // The people of the series keep their numbers; the straight-liners count down from
    // the top, so that neither series takes the other's random numbers.
    Random random = {static_cast<std::uint64_t>(seed) << 32 |
                     (0xFFFFFFFFu - static_cast<unsigned>(index))};
    random.next();
    generate_model_sheet(seed, 0);
    char name[48];
    std::snprintf(name, sizeof name, "Persona que no lee %d", index + 1);
    store_answer(0, name);
    for (int time = 0; time < 2; time++) {
        int rating = 1 + static_cast<int>(random.next() % rating_count);
        for (AnswerPair &pair : answer_sheet.ratings)
            pass_answer(pair, time) = rating;
    }
}

void write_model_ratings(std::FILE *out, unsigned seed, int count) {
    for (int i = 0; i < statement_count; i++)
        std::fprintf(out, "a%d_act,a%d_ant%s", i + 1, i + 1, i + 1 < statement_count ? "," : "\n");
    for (int person = 0; person < count; person++) {
        generate_model_sheet(seed, person);
        for (int i = 0; i < statement_count; i++)
            for (int time = 0; time < 2; time++) {
                int rating = pass_answer(answer_sheet.ratings[i], time);
                if (rating > 0)
                    std::fprintf(out, "%d", rating);
                else
                    std::fputs("NA", out);
                std::fputc(i + 1 < statement_count || time == 0 ? ',' : '\n', out);
            }
    }
}

void write_statement_table(std::FILE *out) {
    std::fputs("afirmacion,rayo,marcas,invertida,omitida\n", out);
    for (int i = 0; i < statement_count; i++) {
        const Statement &s = statements[i];
        std::fprintf(out, "%d,%d,%d,%d,%d\n", i + 1, s.ray, s.flags, s.reversed, s.skipped);
    }
}
