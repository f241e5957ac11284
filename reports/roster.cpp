// The roster export "Kotena3.dat": the whole processed result, one block per
// class, each line led by a mark in the manner of the score file.
#include "platform/cp932.h"
#include "reports/fixed_width_columns.h"
#include "reports/report_content.h"
#include "reports/report_stream.h"
#include "reports/writers.h"

namespace kotena {

namespace {

// Subjects are counted from 0 here, while classes and places in the tally are counted from 1. The
// loop uses the order of the names and full marks in the block's head, so a column means the same
// subject on each line.
void write_student(Report_stream& out, const Score_store& store, const Kojin_data& st) {
    out.write_text("$ ");
    write_student_head(out, st, {"   999  999 ", "   999   999  999 "});
    for (int s = 0; s < store.subject_count; ++s) write_subject_cell(out, st, s, {" ", " ", " ", " 999 999 "});
    out.end_line();
}

// The mark and 18 blanks stand where a student line has its mark, number and name. The subject
// range is given by its first and last index.
void write_statistics_line(Report_stream& out, const Score_store& store, int k, Summary_line line, char mark) {
    out.write_text(std::string(1, mark) + std::string(18, ' '));
    write_summary_values(out, store, k, line, 0, store.subject_count - 1);
    out.end_line();
}

void write_class_block(Report_stream& out, const Score_store& store, Cohort_mode mode, int k) {
    out.write_text("^ ");
    out.write_text(stored_text(store.settings.grade_label));
    out.write_text(class_label_of(store, k) + SJ("組"));
    out.end_line();
    out.write_text("& ");
    out.write_text(stored_text(store.settings.exam_name));
    out.end_line();

    out.write_text(SJ("# 番 氏　　　　　名  平均  級順 ") + cohort_char(mode) + SJ("順 "));
    for (int s = 0; s < store.subject_count; ++s) {
        out.write_text("   ");
        out.write_text(stored_text(store.subjects[static_cast<size_t>(s)].name));
    }
    out.end_line();
    // One mark and 36 blanks put 37 bytes before the first subject's column. The weights below
    // start at the same byte, so a change to the lead of one line must be made to both.
    out.write_text("m" + std::string(36, ' '));
    for (int s = 0; s < store.subject_count; ++s) {
        out.write_text("    ");
        out.write_int(store.subjects[static_cast<size_t>(s)].full_marks);
    }
    out.end_line();
    out.write_text("!" + std::string(36, ' '));
    for (int s = 0; s < store.subject_count; ++s) {
        out.write_text("      ");
        out.write_int(store.subjects[static_cast<size_t>(s)].weight);
    }
    out.end_line();

    // The loop has no bound of its own: it asks for places 1, 2, 3 and so on until tally_student
    // gives 0. Index 0 of the students therefore can't stand for a student.
    for (int r = 1;; ++r) {
        const int i = tally_student(store, k, r);
        if (i == 0) break;
        write_student(out, store, store.students[static_cast<size_t>(i)]);
    }

    write_statistics_line(out, store, k, Summary_line::class_average, ']');
    write_statistics_line(out, store, k, Summary_line::cohort_average, '[');
    write_statistics_line(out, store, k, Summary_line::class_deviation, ')');
    write_statistics_line(out, store, k, Summary_line::cohort_deviation, '(');
    out.end_line();
}

}  // namespace

// Fixed notation is set once, before the first block, because the averages of all blocks go
// through this one stream. With no classes the loop writes nothing.
std::string write_roster(const Score_store& store, Cohort_mode mode) {
    Report_stream out;
    out.set_fixed();
    for (int k = 1; k <= store.class_count; ++k) write_class_block(out, store, mode, k);
    return out.take();
}

}  // namespace kotena
