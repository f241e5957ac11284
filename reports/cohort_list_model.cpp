// The cohort list: the attendance, ranking and posting tables, every class a
// group of cells, paged by classes_per_page.
#include <algorithm>

#include "platform/cp932.h"
#include "reports/model_builder.h"

namespace kotena {

namespace {

// The student index on line r (1-based) of class k, or 0 beyond the class size.
int student_on_line(const Score_store& store, Table_kind table, int k, int r) {
    if (table == Table_kind::attendance) return attendance_student(store, k, r);
    const Kumi_data& c = store.classes[static_cast<size_t>(k)];
    return listed(c, c.by_class_rank, r);
}

// What stands for the ranks and the average of an unranked student, and on
// a line beyond the class size.
const Rank_marks unranked_marks{"****", "**", "***"};
constexpr std::string_view dots[] = {"..", "...", ".....", "..", ".............."};

// A class's cells on a student line of the attendance or ranking table.
void named_group(Model_builder& build, const Score_store& store, int i) {
    if (i == 0) {
        for (const std::string_view slot : dots) build.add(Cell::of_mark(Cell_kind::empty_slot, slot));
        return;
    }
    const Kojin_data& st = store.students[static_cast<size_t>(i)];
    const Standing_cells cells = standing_cells(st, Cell_kind::average1, unranked_marks);
    build.add(cells.class_rank);
    build.add(cells.cohort_rank);
    build.add(cells.average);
    build.add(Cell::of_integer(st.number));
    build.add_text(stored_text(st.name));
}

// A class's cells on a student line of the posting table: no number and no
// name; a mark for the ranked students whose number lies outside 1..25.
void posting_group(Model_builder& build, const Score_store& store, int i) {
    if (i == 0) {
        build.add(Cell::of_mark(Cell_kind::empty_slot, dots[0]));
        build.add(Cell::of_mark(Cell_kind::empty_slot, dots[1]));
        build.add(Cell_kind::empty);
        build.add(Cell::of_mark(Cell_kind::empty_slot, dots[2]));
        return;
    }
    const Kojin_data& st = store.students[static_cast<size_t>(i)];
    const Standing standing = standing_of(st);
    if (standing != Standing::ranked) {
        const Cell_kind mark = unranked_mark(standing);
        build.add(Cell::of_mark(mark, unranked_marks.class_rank));
        build.add(Cell::of_mark(mark, unranked_marks.cohort_rank));
        build.add(Cell_kind::empty);
        build.add(Cell::of_mark(mark, unranked_marks.average));
        return;
    }
    build.add(Cell::of_integer(st.class_rank, Cell_kind::rank));
    build.add(Cell::of_integer(st.cohort_rank, Cell_kind::rank));
    if (st.number >= 1 && st.number <= 25)
        build.add(Cell_kind::empty);
    else
        build.add_word("*");
    build.add(Cell::of_value(st.average, Cell_kind::average1));
}

void table(Model_builder& build, const Score_store& store, Cohort_mode mode, Table_kind kind, const std::string& word) {
    const bool posting = kind == Table_kind::posting;
    const int width = posting ? 4 : 5;
    // What the table shows and the exam name, after the grade label.
    Title title;
    title.grade = stored_text(store.settings.grade_label);
    title.exam = stored_text(store.settings.exam_name);
    title.add(Cell::of_word(word));
    title.add(Cell::of_text(title.exam));
    title.page_word = "No.";
    build.begin_table(kind, 0, title, 0, width, store.class_count, std::max(store.settings.classes_per_page, 1));
    const std::string_view cohort_char = mode == Cohort_mode::grade ? SJ("年") : SJ("類");

    build.begin_row(Row_kind::class_heading);
    for (int k = 1; k <= store.class_count; ++k) {
        build.add_word(build.label(k));
        build.add_word(SJ("組"));
        build.add(Cell_kind::empty, width - 2);
    }
    build.end_row();

    build.begin_row(Row_kind::column_heading);
    for (int k = 1; k <= store.class_count; ++k) {
        build.add_word(SJ("順"));
        build.add_word(SJ("位"));
        if (posting) {
            build.add(Cell_kind::empty);
            build.add_word(SJ("平均点"));
        } else {
            build.add_word(SJ("平均点"));
            build.add_word(SJ("番"));
            build.add_word(SJ("氏　　　　　名"));
        }
    }
    build.end_row();

    build.begin_row(Row_kind::class_average);
    for (int k = 1; k <= store.class_count; ++k) {
        const Cell average = Cell::of_value(store.classes[static_cast<size_t>(k)].average, Cell_kind::average1);
        build.add_word(SJ("組"));
        build.add_word(cohort_char);
        if (posting) {
            build.add(Cell_kind::empty);
            build.add(average);
        } else {
            build.add(average);
            build.add(Cell_kind::empty, 2);
        }
    }
    build.end_row();

    for (int r = 1; r <= store.max_class_size; ++r) {
        build.begin_row(Row_kind::student);
        for (int k = 1; k <= store.class_count; ++k) {
            const int i = student_on_line(store, kind, k, r);
            if (posting)
                posting_group(build, store, i);
            else
                named_group(build, store, i);
        }
        build.end_row();
    }
    build.end_table();
}

}  // namespace

Report cohort_list_model(const Score_store& store, Cohort_mode mode) {
    Report report = report_head(Report_kind::cohort_list, store, mode);
    const size_t rows = static_cast<size_t>(std::max(store.max_class_size, 0) + 3);
    Model_builder build(report, store, rows * static_cast<size_t>(store.class_count) * 14, 3 * rows);
    table(build, store, mode, Table_kind::attendance, SJ("成績一覧表（出席番号順）"));
    table(build, store, mode, Table_kind::ranking, SJ("成績一覧表（高得点順）"));
    table(build, store, mode, Table_kind::posting, SJ("成績一覧表（高得点順）"));
    return report;
}

}  // namespace kotena
