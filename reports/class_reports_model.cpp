// The class reports (every class's tally, then every class's individual
// sheet, paged by subjects_per_page) and the roster export, which shows the
// tally of every class with all subjects, their full marks and weights.
#include <algorithm>

#include "platform/cp932.h"
#include "reports/model_builder.h"

namespace kotena {

namespace {

const Kojin_data& student_at(const Score_store& store, int i) { return store.students[static_cast<size_t>(i)]; }

Cell subject_result(const Kojin_data& st, int s) {
    return st.scores[s] == NO_SCORE ? Cell::of_kind(Cell_kind::missing)
                                    : Cell::of_result(st.scores[s], st.subject_cohort_rank[s]);
}

// What stands for the average and ranks of an unranked student: marks in the
// tally, the store's own 999 in the roster, which shows a missing score as
// the result 999 ranked 999 too.
const Rank_marks tally_marks{"*****", "**", "***"};
const Rank_marks roster_marks{"999", "999", "999"};

Cell roster_result(const Kojin_data& st, int s) {
    return st.scores[s] == NO_SCORE ? Cell::of_result(NO_SCORE, UNRANKED) : subject_result(st, s);
}

void header(Model_builder& build, const Score_store& store, Cohort_mode mode, Table_kind kind) {
    const bool sheet = kind == Table_kind::sheet;
    build.begin_row(Row_kind::header);
    build.add_word(sheet ? SJ("順") : SJ("番"));
    build.add_word(SJ("氏　　　　　名"));
    build.add_word(sheet ? SJ("平均点") : SJ("平均"));
    build.add_word(sheet ? SJ("組順") : SJ("級順"));
    build.add_word(mode == Cohort_mode::grade ? SJ("年順") : SJ("類順"));
    for (int s = 0; s < store.subject_count; ++s)
        build.add_text(stored_text(store.subjects[static_cast<size_t>(s)].name));
    build.end_row();
}

// The tally's lines: the class's students in attendance order, with name,
// average and ranks, or the marks of an unranked student. The roster shows
// the same lines with its own marks.
void tally_students(Model_builder& build, const Score_store& store, int k, bool roster) {
    for (int r = 1;; ++r) {
        const int i = attendance_student(store, k, r);
        if (i == 0) break;
        const Kojin_data& st = student_at(store, i);
        build.begin_row(Row_kind::student);
        build.add(Cell::of_integer(st.number));
        build.add_text(stored_text(st.name));
        const Standing_cells cells = standing_cells(st, Cell_kind::average2, roster ? roster_marks : tally_marks);
        build.add(cells.average);
        build.add(cells.class_rank);
        build.add(cells.cohort_rank);
        for (int s = 0; s < store.subject_count; ++s) build.add(roster ? roster_result(st, s) : subject_result(st, s));
        build.end_row();
    }
}

// The sheet's lines: no names, and each column in its own order, so the
// columns of one line generally belong to different students. An unranked
// student's average and ranks are left blank at the end of their columns.
void sheet_lines(Model_builder& build, const Score_store& store, int k) {
    const Kumi_data& c = store.classes[static_cast<size_t>(k)];
    const std::string_view no_name = ". . . . . . . ";
    for (int u = 1;; ++u) {
        const int by_rank = listed(c, c.by_class_rank, u);
        if (by_rank == 0) break;
        const Kojin_data& ranked = student_at(store, by_rank);
        const Kojin_data& by_average = student_at(store, listed(c, c.by_average, u));
        const Kojin_data& by_cohort = student_at(store, listed(c, c.by_cohort_rank, u));
        build.begin_row(Row_kind::student);
        const Cell class_rank = Cell::of_integer(ranked.class_rank, Cell_kind::rank);
        if (ranked.class_rank != UNRANKED)
            build.add(class_rank);
        else
            build.add(Cell::of_mark(unranked_mark(standing_of(ranked)), tally_marks.class_rank));
        build.add_word(no_name);
        if (by_average.average != EXCLUDED_AVERAGE)
            build.add(Cell::of_value(by_average.average, Cell_kind::average2));
        else
            build.add(Cell_kind::empty);
        if (ranked.class_rank != UNRANKED)
            build.add(class_rank);
        else
            build.add(Cell_kind::empty);
        if (by_cohort.cohort_rank != UNRANKED)
            build.add(Cell::of_integer(by_cohort.cohort_rank, Cell_kind::rank));
        else
            build.add(Cell_kind::empty);
        // Every list of the class has its size, so position u is on each.
        for (int s = 0; s < store.subject_count; ++s)
            build.add(subject_result(student_at(store, c.by_subject[s][u]), s));
        build.end_row();
    }
}

double first_value(const Score_store& store, const Kumi_data& c, Summary_line line) {
    switch (line) {
        case Summary_line::class_average:
            return c.average;
        case Summary_line::cohort_average:
            return store.cohort_average;
        case Summary_line::class_deviation:
            return c.std_dev;
        case Summary_line::cohort_deviation:
            break;
    }
    return store.cohort_std_dev;
}

double subject_value(const Score_store& store, const Kumi_data& c, int s, Summary_line line) {
    const Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
    switch (line) {
        case Summary_line::class_average:
            return c.subject_average[s];
        case Summary_line::cohort_average:
            return subject.average;
        case Summary_line::class_deviation:
            return c.subject_std_dev[s];
        case Summary_line::cohort_deviation:
            break;
    }
    return subject.std_dev;
}

// Class values and cohort values under the table. The class lines leave a
// subject without data blank; the cohort lines show whatever the store holds.
void summaries(Model_builder& build, const Score_store& store, Cohort_mode mode, int k) {
    const bool grade = mode == Cohort_mode::grade;
    const struct {
        Summary_line line;
        const std::string& label;
        bool blanks_missing;
    } lines[] = {
        {Summary_line::class_average, SJ("学級平均点"), true},
        {Summary_line::cohort_average, grade ? SJ("学年平均点") : SJ("類型平均点"), false},
        {Summary_line::class_deviation, SJ("学級標準偏差"), true},
        {Summary_line::cohort_deviation, grade ? SJ("学年標準偏差") : SJ("類型標準偏差"), false},
    };
    const Kumi_data& c = store.classes[static_cast<size_t>(k)];
    for (const auto& line : lines) {
        build.begin_row(Row_kind::summary, line.line);
        build.add(Cell_kind::empty);
        build.add_word(line.label);
        build.add(Cell::of_value(first_value(store, c, line.line), Cell_kind::average2));
        build.add(Cell_kind::empty, 2);
        for (int s = 0; s < store.subject_count; ++s) {
            const double value = subject_value(store, c, s, line.line);
            build.add(line.blanks_missing && is_no_data(value) ? Cell::of_kind(Cell_kind::missing)
                                                               : Cell::of_value(value, Cell_kind::average2));
        }
        build.end_row();
    }
}

// The tally's title: the grade label, the class, the exam name and 集計結果１
// with two spaces around the exam name; the sheet's: 《, the grade label, the
// class, ：, the exam name and 個人票, closed by 》 after the page number.
Title class_title(const Model_builder& build, const Score_store& store, int k, Table_kind kind) {
    Title title;
    title.grade = stored_text(store.settings.grade_label);
    title.exam = stored_text(store.settings.exam_name);
    const bool sheet = kind == Table_kind::sheet;
    if (sheet) title.add(Cell::of_word(SJ("《")));
    title.add(Cell::of_text(title.grade));
    title.add(Cell::of_word(build.label(k)));
    title.add(Cell::of_word(SJ("組")));
    if (kind == Table_kind::roster) return title;
    const std::string_view two_spaces = "  ";
    title.add(Cell::of_word(sheet ? std::string_view(SJ("：")) : two_spaces));
    title.add(Cell::of_text(title.exam));
    if (!sheet) title.add(Cell::of_word(two_spaces));
    title.add(Cell::of_word(sheet ? SJ("個人票") : SJ("集計結果１")));
    title.page_word = "No.";
    if (sheet) title.closing = SJ("》");
    return title;
}

size_t rows_of_all_classes(const Score_store& store, int rows_per_class) {
    return static_cast<size_t>(std::max(store.student_count, 0) + rows_per_class * store.class_count);
}

// Class k's tally or individual sheet.
void class_table(Model_builder& build, const Score_store& store, Cohort_mode mode, Table_kind kind, int k) {
    const int per_page = std::max(store.settings.subjects_per_page, 1);
    if (kind == Table_kind::tally) {
        build.begin_table(Table_kind::tally, k, class_title(build, store, k, Table_kind::tally), 5, 1,
                          store.subject_count, per_page);
        header(build, store, mode, Table_kind::tally);
        tally_students(build, store, k, false);
    } else {
        const std::string& note =
            mode == Cohort_mode::grade ? SJ("※ [   ]内は学年順位です。") : SJ("※ [   ]内は類型順位です。");
        build.begin_table(Table_kind::sheet, k, class_title(build, store, k, Table_kind::sheet), 5, 1,
                          store.subject_count, per_page, note);
        header(build, store, mode, Table_kind::sheet);
        sheet_lines(build, store, k);
    }
    summaries(build, store, mode, k);
    build.end_table();
}

constexpr Table_kind class_table_kinds[] = {Table_kind::tally, Table_kind::sheet};

}  // namespace

Report class_reports_model(const Score_store& store, Cohort_mode mode) {
    Report report = report_head(Report_kind::class_reports, store, mode);
    const size_t rows = 2 * rows_of_all_classes(store, 5);
    Model_builder build(report, store, rows * static_cast<size_t>(store.subject_count + 5), rows);
    for (const Table_kind kind : class_table_kinds)
        for (int k = 1; k <= store.class_count; ++k) class_table(build, store, mode, kind, k);
    return report;
}

void class_report_tables(const Score_store& store, Cohort_mode mode, Table_kind kind,
                         const std::function<void(const Report&)>& table) {
    Report part = report_head(Report_kind::class_reports, store, mode);
    const size_t rows = static_cast<size_t>(MAX_CLASS_SIZE + 5);
    Model_builder build(part, store, rows * static_cast<size_t>(store.subject_count + 5), rows);
    for (int k = 1; k <= store.class_count; ++k) {
        build.clear_tables();
        class_table(build, store, mode, kind, k);
        table(part);
    }
}

Report roster_model(const Score_store& store, Cohort_mode mode) {
    Report report = report_head(Report_kind::roster, store, mode);
    const size_t rows = rows_of_all_classes(store, 7);
    Model_builder build(report, store, rows * static_cast<size_t>(store.subject_count + 5), rows);
    for (int k = 1; k <= store.class_count; ++k) {
        build.begin_table(Table_kind::roster, k, class_title(build, store, k, Table_kind::roster), 5, 1,
                          store.subject_count, 0);
        header(build, store, mode, Table_kind::roster);
        for (const Row_kind kind : {Row_kind::full_marks, Row_kind::weights}) {
            build.begin_row(kind);
            build.add(Cell_kind::empty, 5);
            for (int s = 0; s < store.subject_count; ++s) {
                const Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
                build.add(Cell::of_integer(kind == Row_kind::full_marks ? subject.full_marks : subject.weight));
            }
            build.end_row();
        }
        tally_students(build, store, k, true);
        summaries(build, store, mode, k);
        build.end_table();
    }
    return report;
}

}  // namespace kotena
