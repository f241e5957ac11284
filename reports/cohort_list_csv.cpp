// 学年CSV.csv / 類型CSV.csv: the cohort list, each class a group of fields.
#include "data/processing.h"
#include "platform/cp932.h"
#include "reports/csv_record.h"
#include "reports/report_content.h"
#include "reports/writers.h"

namespace kotena {

namespace {

// Lays the classes side by side as groups of CSV fields and writes three tables: by attendance
// number, by ranking, and a posting table without names. write_cohort_list_csv sets the order,
// paged_table cuts the first two into pages of classes, and table_block writes the lines of one
// block. What a class contributes to a line is decided by the Group type, List_group or
// Posting_group. Every function of a group must add the same number of fields for a class, or all
// classes to its right shift out of their columns.
const Kojin_data& student(const Score_store& store, int i) { return store.students[static_cast<size_t>(i)]; }

// Classes are numbered from 1, and k is used directly as the index.
double class_average(const Score_store& store, int k) { return store.classes[static_cast<size_t>(k)].average; }

// The attendance and ranking tables: five fields per class.
struct List_group {
    static void class_heading(Csv_record& line, const Score_store& store, int k) {
        line.text(class_label_of(store, k)).text(SJ("組")).empty(3);
    }

    static void column_heading(Csv_record& line) {
        line.text(SJ("順")).text(SJ("位")).text(SJ("平均点")).text(SJ("番")).text(SJ("氏　　　　　名"));
    }

    // The first two fields act as a second heading, saying which of the two rank columns below is
    // the class's and which the cohort's. The average stands third, under its own heading.
    static void average_line(Csv_record& line, const Score_store& store, int k, Cohort_mode mode) {
        line.text(SJ("組")).text(cohort_char(mode)).real(class_average(store, k)).empty(2);
    }

    // Student index 0 is an empty slot below the end of the class.
    static void student_line(Csv_record& line, const Score_store& store, int i) {
        // Placeholders fill all five fields, so a short class does not pull the next one to the
        // left.
        if (i == 0) {
            line.text("..").text("...").text(".....").text("..").text("..............");
            return;
        }
        const Kojin_data& st = student(store, i);
        switch (standing_of(st)) {
            case Standing::ranked:
                line.integer(st.class_rank, 2).integer(st.cohort_rank, 3).real(round1(st.average), 5);
                break;
            case Standing::some_absent:
                // A student with some absences has no ranks but still shows an average, taken from
                // average_kept instead of average.
                line.text("**").text("***").real(round1(st.average_kept), 5);
                break;
            case Standing::no_score:
                line.text("**").text("***").text("****");
                break;
        }
        line.integer(st.number, 2).text(stored_text(st.name));
    }
};

// The posting table: four fields per class and no names. The third field
// marks a ranked student whose attendance number lies outside 1..25.
struct Posting_group {
    static void class_heading(Csv_record& line, const Score_store& store, int k) {
        line.text(class_label_of(store, k)).text(SJ("組")).empty(2);
    }

    static void column_heading(Csv_record& line) { line.text(SJ("順")).text(SJ("位")).empty().text(SJ("平均点")); }

    static void average_line(Csv_record& line, const Score_store& store, int k, Cohort_mode mode) {
        line.text(SJ("組")).text(cohort_char(mode)).empty().real(class_average(store, k));
    }

    // Unlike List_group, this shows no average for a student with some absences: whoever is not
    // ranked gets the same stars.
    static void student_line(Csv_record& line, const Score_store& store, int i) {
        if (i == 0) {
            line.text("..").text("...").empty().text(".....");
            return;
        }
        const Kojin_data& st = student(store, i);
        if (standing_of(st) != Standing::ranked) {
            line.text("**").text("***").empty().text("****");
            return;
        }
        line.integer(st.class_rank, 2).integer(st.cohort_rank, 3);
        // Both limits count as inside: numbers 1 and 25 leave the field empty, 0 and 26 get the
        // star.
        if (st.number >= 1 && st.number <= 25)
            line.empty();
        else
            line.text("*");
        line.real(round1(st.average), 5);
    }
};

// Every table line, headings included, ends with a comma: one more empty field.
void end_table_line(Csv_record& line) {
    line.empty();
    line.end();
}

// The heading lines and max_class_size student lines of classes first..last.
template <typename Group>
void table_block(Report_stream& out, const Score_store& store, Cohort_mode mode, Cohort_table table, int first,
                 int last) {
    // One record serves all lines of the block, so each line must be ended before the next is
    // begun.
    Csv_record line(out);
    for (int k = first; k <= last; ++k) Group::class_heading(line, store, k);
    end_table_line(line);
    for (int k = first; k <= last; ++k) Group::column_heading(line);
    end_table_line(line);
    for (int k = first; k <= last; ++k) Group::average_line(line, store, k, mode);
    end_table_line(line);
    for (int r = 1; r <= store.max_class_size; ++r) {
        for (int k = first; k <= last; ++k) Group::student_line(line, store, cohort_list_student(store, table, k, r));
        end_table_line(line);
    }
}

// Serves both five-field tables; the table argument selects the title, the student order and the
// spacing.
void paged_table(Report_stream& out, const Score_store& store, Cohort_mode mode, Cohort_table table) {
    const bool attendance = table == Cohort_table::attendance;
    const std::string title = (attendance ? SJ("成績一覧表（出席番号順）") : SJ("成績一覧表（高得点順）")) +
                              std::string(stored_text(store.settings.exam_name));
    const int empty_lines_after_full_page = attendance ? 1 : 2;
    const Paging paging = class_pages(store);
    for (const Page& page : paging.pages) {
        // The title is a record of its own, ended before table_block starts another on the same
        // stream, and it gets no extra empty field.
        Csv_record(out).text(paging.numbered ? title + SJ("　No.") + std::to_string(page.number) : title).end();
        table_block<List_group>(out, store, mode, table, page.first, page.last);
        if (page.full)
            for (int i = 0; i < empty_lines_after_full_page; ++i) out.end_line();
    }
    // Three blank lines close the table, on top of those that follow a full last page.
    for (int i = 0; i < 3; ++i) out.end_line();
}

}  // namespace

std::string write_cohort_list_csv(const Score_store& store, Cohort_mode mode) {
    Report_stream out;
    paged_table(out, store, mode, Cohort_table::attendance);
    paged_table(out, store, mode, Cohort_table::ranking);
    // The posting table's title stands bare, in no quotes, and carries no page.
    Csv_record(out).bare(SJ("  成績一覧表（高得点順）") + std::string(stored_text(store.settings.exam_name))).end();
    // The posting table puts all classes into a single block, however many pages the other tables
    // need.
    table_block<Posting_group>(out, store, mode, Cohort_table::posting, 1, store.class_count);
    return out.take();
}

}  // namespace kotena
