// The averages report: class and cohort averages per subject, then the
// examinee counts, all subjects on one line and no paging.
#include "platform/cp932.h"
#include "reports/model_builder.h"

namespace kotena {

namespace {

Cell average_cell(double value) {
    return is_no_data(value) ? Cell::of_kind(Cell_kind::missing) : Cell::of_value(value, Cell_kind::average2);
}

void header(Model_builder& build, const Score_store& store, const std::string& heading) {
    build.begin_row(Row_kind::header);
    build.add(Cell_kind::empty);
    build.add_text(heading);
    for (int s = 0; s < store.subject_count; ++s) build.add_text(stored_text(store.subjects[static_cast<size_t>(s)].name));
    build.end_row();
}

}  // namespace

Report averages_model(const Score_store& store, Cohort_mode mode) {
    Report report = empty_report(Report_kind::averages, store, mode);
    const size_t rows = static_cast<size_t>(store.class_count + 2);
    Model_builder build(report, store, 2 * rows * static_cast<size_t>(store.subject_count + 2), 2 * rows);
    const std::string_view cohort_label = mode == Cohort_mode::grade ? SJ("学　年") : SJ("類　型");
    const Title title{stored_text(store.settings.grade_label), {}, stored_text(store.settings.exam_name), {}};
    const auto subject = [&](int s) -> const Kamoku_data& { return store.subjects[static_cast<size_t>(s)]; };

    // The overall averages have no no-data test: a class without ranked
    // students shows the marker's own value.
    Title averages_title = title;
    averages_title.word = SJ("平均点一覧表");
    build.begin_table(Table_kind::averages, 0, averages_title, 2, 1, store.subject_count, 0);
    header(build, store, SJ("平　均"));
    for (int k = 1; k <= store.class_count; ++k) {
        const Kumi_data& c = store.classes[static_cast<size_t>(k)];
        build.begin_row(Row_kind::class_line);
        build.add_text(build.row_label(k));
        build.add(Cell::of_value(c.average, Cell_kind::average2));
        for (int s = 0; s < store.subject_count; ++s) build.add(average_cell(c.subject_average[s]));
        build.end_row();
    }
    build.begin_row(Row_kind::cohort_line);
    build.add_text(cohort_label);
    build.add(Cell::of_value(store.cohort_average, Cell_kind::average2));
    for (int s = 0; s < store.subject_count; ++s) build.add(average_cell(subject(s).average));
    build.end_row();
    build.end_table();

    Title counts_title = title;
    counts_title.word = SJ("受験者総数一覧表");
    build.begin_table(Table_kind::counts, 0, counts_title, 2, 1, store.subject_count, 0);
    header(build, store, SJ("総　数"));
    for (int k = 1; k <= store.class_count; ++k) {
        const Kumi_data& c = store.classes[static_cast<size_t>(k)];
        build.begin_row(Row_kind::class_line);
        build.add_text(build.row_label(k));
        build.add(Cell::of_integer(c.present_count));
        for (int s = 0; s < store.subject_count; ++s) build.add(Cell::of_integer(c.takers[s]));
        build.end_row();
    }
    build.begin_row(Row_kind::cohort_line);
    build.add_text(cohort_label);
    build.add(Cell::of_integer(store.examinee_count));
    for (int s = 0; s < store.subject_count; ++s) build.add(Cell::of_integer(subject(s).taker_count));
    build.end_row();
    build.end_table();
    return report;
}

}  // namespace kotena
