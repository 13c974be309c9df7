// The one pass over the answer sheets: each sheet adds its ratings to the sums of the
// scales it completes, and is then forgotten.
#include "receiver/analysis.h"

#include "model/sheet.h"

#include <cstring>

namespace {

// clang-format off
struct KindRow {
    ScaleKind kind;
    int mark;            // the StatementFlag a statement needs; 0: any
    const char *suffix;  // of the scale's name
    const char *name;    // in the report
};
constexpr KindRow kind_rows[] = {
    //  kind                mark     suffix  name
    {ScaleKind::General, GENERAL, "",     "general"},
    {ScaleKind::TypeA,   TYPE_A,  "a",    "tipo A" },
    {ScaleKind::TypeB,   TYPE_B,  "b",    "tipo B" },
    {ScaleKind::All,     0,       "t",    "total"  },
};
// clang-format on
static_assert(sizeof kind_rows / sizeof kind_rows[0] == scale_kinds);

void build_scale(Scale &scale, int ray, const KindRow &row) {
    scale.ray     = ray;
    scale.kind    = row.kind;
    scale.size    = 0;
    scale.name[0] = 'r';
    scale.name[1] = static_cast<char>('0' + ray);
    std::strcpy(scale.name + 2, row.suffix);
    for (int i = 0; i < statement_count; i++) {
        const Statement &s = statements[i];
        if (s.ray != ray || s.skipped || (row.mark && !(s.flags & row.mark))) continue;
        // The bank is fixed; a test checks that every scale fits.
        if (scale.size < max_scale_size) scale.statement[scale.size++] = i;
    }
}

// The scale's values in `time` on the answer sheet; false when a statement of the
// scale is unrated then.
bool read_values(const Scale &scale, int time, int (&value)[max_scale_size]) {
    for (int i = 0; i < scale.size; i++) {
        int rating = pass_answer(answer_sheet.ratings[scale.statement[i]], time);
        if (rating < 1) return false;
        value[i] = scored_value(scale.statement[i], rating);
    }
    return true;
}

void add_values(ScaleSums &sums, const Scale &scale, const int (&value)[max_scale_size]) {
    sums.sheets++;
    for (int i = 0; i < scale.size; i++) {
        sums.sum[i] += value[i];
        for (int j = i; j < scale.size; j++)
            sums.product[i][j] += value[i] * value[j];
        // The answer as given is the value, or 8 minus it.
        int as_given = scored_value(scale.statement[i], value[i]);
        sums.ones[i] += as_given == 1;
        sums.sevens[i] += as_given == rating_count;
    }
}

// Adds the sheet's values of every statement in `time` when it rated them all.
void add_whole_time(TimeSums &sums, int time) {
    int value[statement_count];
    for (int i = 0; i < statement_count; i++) {
        int rating = pass_answer(answer_sheet.ratings[i], time);
        if (rating < 1) return;
        value[i] = scored_value(i, rating);
    }
    sums.sheets++;
    for (int i = 0; i < statement_count; i++) {
        sums.sum[i] += value[i];
        for (int j = i; j < statement_count; j++)
            sums.product[i][j] += value[i] * value[j];
    }
}

int total(const Scale &scale, const int (&value)[max_scale_size]) {
    int sum = 0;
    for (int i = 0; i < scale.size; i++)
        sum += value[i];
    return sum;
}

} // namespace

int scored_value(int statement, int rating) {
    return statements[statement].reversed ? rating_count + 1 - rating : rating;
}

const char *scale_kind_name(ScaleKind kind) { return kind_rows[static_cast<int>(kind)].name; }

void start_analysis(Analysis &analysis) {
    std::memset(&analysis, 0, sizeof analysis);
    for (int ray = 1; ray <= ray_count; ray++)
        for (int k = 0; k < scale_kinds; k++)
            build_scale(analysis.scales[(ray - 1) * scale_kinds + k], ray, kind_rows[k]);
}

void add_sheet_to_analysis(Analysis &analysis) {
    analysis.sheets++;
    int part, item, pass;
    if (all_answered(part, item, pass)) analysis.complete++;
    for (int i = 0; i < statement_count; i++)
        for (int time = 0; time < pass_count; time++)
            analysis.answers[i][time][pass_answer(answer_sheet.ratings[i], time)]++;
    for (int time = 0; time < pass_count; time++)
        add_whole_time(analysis.whole[time], time);
    for (int s = 0; s < scale_count; s++) {
        const Scale &scale = analysis.scales[s];
        int now[max_scale_size], past[max_scale_size];
        bool has_now  = read_values(scale, 0, now);
        bool has_past = read_values(scale, 1, past);
        if (has_now) add_values(analysis.sums[s][0], scale, now);
        if (has_past) add_values(analysis.sums[s][1], scale, past);
        if (!has_now || !has_past) continue;
        StabilitySums &st = analysis.stability[s];
        long long x = total(scale, now), y = total(scale, past);
        st.sheets++;
        st.x += x;
        st.y += y;
        st.xx += x * x;
        st.yy += y * y;
        st.xy += x * y;
    }
}
