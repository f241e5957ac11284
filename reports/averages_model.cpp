// The averages report: class and cohort averages per subject, then the
// examinee counts, all subjects on one line and no paging.
#include "platform/cp932.h"
#include "reports/model_builder.h"

namespace kotena {

namespace {

// A table of one line per class and one for the cohort. `value(k, s)` gives
// the cell of class k (0: the cohort) for subject s (-1: the first value).
template <typename Value>
void table(Model_builder& build, const Score_store& store, Cohort_mode mode, Table_kind kind, const Title& title,
           const std::string& heading, Value value) {
    build.begin_table(kind, 0, title, 2, 1, store.subject_count, 0);
    build.begin_row(Row_kind::header);
    build.add(Cell_kind::empty);
    build.add_word(heading);
    for (int s = 0; s < store.subject_count; ++s)
        build.add_text(stored_text(store.subjects[static_cast<size_t>(s)].name));
    build.end_row();
    for (int k = 1; k <= store.class_count + 1; ++k) {
        const bool cohort = k > store.class_count;
        build.begin_row(cohort ? Row_kind::cohort_line : Row_kind::class_line);
        build.add_word(cohort ? (mode == Cohort_mode::grade ? SJ("学　年") : SJ("類　型")) : build.row_label(k));
        for (int s = -1; s < store.subject_count; ++s) build.add(value(cohort ? 0 : k, s));
        build.end_row();
    }
    build.end_table();
}

// A missing subject average leaves its cell blank; the overall averages have
// no no-data test: a class without ranked students shows the marker's own value.
Cell average(double value, int s) {
    return s >= 0 && is_no_data(value) ? Cell::of_kind(Cell_kind::missing) : Cell::of_value(value, Cell_kind::average2);
}

}  // namespace

Report averages_model(const Score_store& store, Cohort_mode mode) {
    Report report = report_head(Report_kind::averages, store, mode);
    const size_t rows = static_cast<size_t>(store.class_count + 2);
    Model_builder build(report, store, 2 * rows * static_cast<size_t>(store.subject_count + 2), 2 * rows);
    const auto subject = [&](int s) -> const Kamoku_data& { return store.subjects[static_cast<size_t>(s)]; };
    const auto klass = [&](int k) -> const Kumi_data& { return store.classes[static_cast<size_t>(k)]; };
    // The exam name and what the table shows, after the grade label.
    const auto title = [&](std::string_view word) {
        Title t;
        t.grade = stored_text(store.settings.grade_label);
        t.exam = stored_text(store.settings.exam_name);
        t.add(Cell::of_text(t.exam));
        t.add(Cell::of_word(word));
        return t;
    };

    table(build, store, mode, Table_kind::averages, title(SJ("：平均点一覧表")), SJ("平　均"), [&](int k, int s) {
        if (k == 0) return average(s < 0 ? store.cohort_average : subject(s).average, s);
        return average(s < 0 ? klass(k).average : klass(k).subject_average[s], s);
    });
    table(build, store, mode, Table_kind::counts, title(SJ("：受験者総数一覧表")), SJ("総　数"), [&](int k, int s) {
        if (k == 0) return Cell::of_integer(s < 0 ? store.examinee_count : subject(s).taker_count);
        return Cell::of_integer(s < 0 ? klass(k).present_count : klass(k).takers[s]);
    });
    return report;
}

}  // namespace kotena
