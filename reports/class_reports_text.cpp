// The class reports as fixed-width text: for every class its tally with
// names, then for every class its individual sheet without names, each cut
// into pages of subjects.
#include "data/processing.h"
#include "platform/cp932.h"
#include "reports/fixed_width_columns.h"
#include "reports/report_content.h"
#include "reports/report_stream.h"
#include "reports/writers.h"

namespace kotena {

namespace {

// Makes two passes over the classes into one Report_stream: the tally pages of each class come
// first, then the sheet pages of each class. write_class_reports_text fixes the paging once for
// both passes, so a page number stands for the same subjects in each. A page is built top down as
// title, column heading, student lines, dotted separator and summary lines. Student lines come
// from indices handed out position by position, where 0 means the class has no more students. The
// loops must test for 0 first, because student_at looks up whatever index it is given.
const Kojin_data& student_at(const Score_store& store, int i) { return store.students[static_cast<size_t>(i)]; }

// Finishes the heading line its caller has begun. The three spaces leave six of the nine bytes of
// a subject_cell, so a name of three full-width characters stays right above its scores.
void write_subject_names(Report_stream& out, const Score_store& store, const Page& page) {
    for (int s = page.first; s <= page.last; ++s) {
        out.write_text("   ");
        out.write_text(stored_text(store.subjects[static_cast<size_t>(s)].name));
    }
    out.end_line();
}

// A student's score with its cohort rank in brackets, nine bytes.
constexpr Subject_cell_form subject_cell{" ", "[", "]", "    [   ]"};

// The dots span the fixed columns plus nine bytes per subject, both ends of the page counted: 34
// fixed dots and subjects 11 to 20 give 34 + 9 * 10 = 124. A change to the width of subject_cell
// must be made here too.
void write_separator(Report_stream& out, int dots, const Page& page) {
    out.write_text(std::string(static_cast<size_t>(dots + 9 * (page.last - page.first + 1)), '.'));
    out.end_line();
}

// --- Class tally ---

const std::string& tally_label(Summary_line line, Cohort_mode mode, bool full_page) {
    const bool grade = mode == Cohort_mode::grade;
    // Each label takes 17 bytes, the average labels being padded with three spaces, so the values
    // written after them start in the same column.
    switch (line) {
        case Summary_line::class_average:
            return SJ("学 級 平 均 点   ");
        case Summary_line::cohort_average:
            return grade ? SJ("学 年 平 均 点   ") : SJ("類 計 平 均 点   ");
        case Summary_line::class_deviation:
            return SJ("学 級 標 準 偏 差");
        case Summary_line::cohort_deviation:
            break;
    }
    if (grade) return SJ("学 年 標 準 偏 差");
    // Outside grade mode the wording of this label depends on whether the page is full; both
    // wordings have the same length.
    return full_page ? SJ("類 計 標 準 偏 差") : SJ("類 型 標 準 偏 差");
}

// The page number is printed only when the paging is numbered, but page.first and page.last choose
// the subjects in either case.
void write_tally_page(Report_stream& out, const Score_store& store, Cohort_mode mode, int k, const Page& page,
                      bool numbered) {
    out.write_text(stored_text(store.settings.grade_label));
    out.write_text(class_label_of(store, k) + SJ("組  "));
    out.write_text(stored_text(store.settings.exam_name));
    out.write_text(SJ("  集計結果１"));
    if (numbered) {
        out.write_text(" No.");
        out.write_int(page.number);
    }
    out.end_line();

    out.write_text(SJ("番 氏          名  平均  級順 ") + cohort_char(mode) + SJ("順 "));
    write_subject_names(out, store, page);

    for (int r = 1;; ++r) {
        const int i = tally_student(store, k, r);
        if (i == 0) break;
        const Kojin_data& st = student_at(store, i);
        // Two fillers for students without ranks: the first covers the rank columns in 12 bytes,
        // the second is six bytes longer because it also puts stars in the average column.
        write_student_head(out, st, {"    **  *** ", " *****    **  *** "});
        for (int s = page.first; s <= page.last; ++s) write_subject_cell(out, st, s, subject_cell);
        out.end_line();
    }
    write_separator(out, 34, page);

    // page.full affects only the label; the values follow the page's subject range.
    for (Summary_line line : summary_lines) {
        out.write_text(tally_label(line, mode, page.full));
        write_summary_values(out, store, k, line, page.first, page.last);
        out.end_line();
    }
    out.end_line();
    out.end_line();
}

// --- Individual sheet ---

// Labels are 19 bytes; on the remainder page each begins with a space.
const std::string& sheet_label(Summary_line line, Cohort_mode mode, bool full_page) {
    const bool grade = mode == Cohort_mode::grade;
    switch (line) {
        case Summary_line::class_average:
            return full_page ? SJ("学 級 平 均 点     ") : SJ(" 学 級 平 均 点    ");
        case Summary_line::cohort_average:
            if (grade) return full_page ? SJ("学 年 平 均 点     ") : SJ(" 学 年 平 均 点    ");
            return full_page ? SJ("類 型 平 均 点     ") : SJ(" 類 型 平 均 点    ");
        case Summary_line::class_deviation:
            return full_page ? SJ("学 級 標 準 偏 差  ") : SJ(" 学 級 標 準 偏 差 ");
        case Summary_line::cohort_deviation:
            break;
    }
    if (grade) return full_page ? SJ("学 年 標 準 偏 差  ") : SJ(" 学 年 標 準 偏 差 ");
    return full_page ? SJ("類 型 標 準 偏 差  ") : SJ(" 類 型 標 準 偏 差 ");
}

// Writes the part of a sheet line left of the subjects. The three students may be different
// people, so each column must test and print its own student; taking the average from by_rank, for
// example, would tie it to the rank beside it.
void write_sheet_columns(Report_stream& out, const Score_store& store, const Sheet_line& line) {
    const Kojin_data& by_rank = student_at(store, line.by_class_rank);
    const Kojin_data& by_average = student_at(store, line.by_average);
    const Kojin_data& by_cohort = student_at(store, line.by_cohort_rank);
    const bool class_ranked = by_rank.class_rank != UNRANKED;

    // The first column shows the class rank itself, not the line's position, so students with
    // equal ranks show equal numbers. The same value is repeated in the class rank column further
    // on.
    if (class_ranked) {
        out.set_width(2);
        out.write_int(by_rank.class_rank);
    } else {
        out.write_text("**");
    }
    out.write_text(" . . . . . . .  ");
    // Each blank filler is as wide as the field it replaces: seven bytes for an average such as
    // 65.25 between two spaces, then five for either rank.
    if (by_average.average != EXCLUDED_AVERAGE) {
        out.write_text(" ");
        out.write_real(round2(by_average.average));
        out.write_text(" ");
    } else {
        out.write_text("       ");
    }
    if (class_ranked) {
        out.write_text("  ");
        out.set_width(2);
        out.write_int(by_rank.class_rank);
        out.write_text(" ");
    } else {
        out.write_text("     ");
    }
    if (by_cohort.cohort_rank != UNRANKED) {
        out.write_text(" ");
        out.set_width(3);
        out.write_int(by_cohort.cohort_rank);
        out.write_text(" ");
    } else {
        out.write_text("     ");
    }
}

// Keeps a value under its subject's nine-byte column: 62.50 takes four spaces and five characters,
// 100.00 three spaces and six. Only class lines blank a value without data; cohort lines print
// what they are given.
void write_sheet_summary_cell(Report_stream& out, Summary_line line, double value) {
    switch (line) {
        case Summary_line::class_average:
        case Summary_line::cohort_average:
            // Three-digit averages give up one leading space to keep the cell's width.
            if (value < 100.0) {
                out.write_text("    ");
                out.pad_below_ten(value);
                out.write_real(round2(value));
            } else if (line == Summary_line::class_average && is_no_data(value)) {
                out.write_text("        ");
            } else {
                out.write_text("   ");
                out.write_real(round2(value));
            }
            return;
        case Summary_line::class_deviation:
        case Summary_line::cohort_deviation:
            out.write_text("    ");
            out.pad_below_ten(value);
            if (line == Summary_line::class_deviation && is_no_data(value))
                out.write_text("     ");
            else
                out.write_real(round2(value));
            return;
    }
}

// Differs from the tally page in its bracketed title, in having no names and in the rank note at
// the foot.
void write_sheet_page(Report_stream& out, const Score_store& store, Cohort_mode mode, int k, const Page& page,
                      bool numbered) {
    out.write_text(SJ("《"));
    out.write_text(stored_text(store.settings.grade_label));
    out.write_text(class_label_of(store, k) + SJ("組："));
    out.write_text(stored_text(store.settings.exam_name));
    out.write_text(SJ("個人票"));
    if (numbered) {
        out.write_text(" No.");
        out.write_int(page.number);
    }
    out.write_text(SJ("》"));
    out.end_line();
    out.end_line();

    out.write_text(SJ("順 氏          名 平均点 組順 ") + cohort_char(mode) + SJ("順"));
    write_subject_names(out, store, page);

    // Only the class rank list is tested for the end of the class; the other columns are read at
    // the same position u and count on their lists being equally long.
    for (int u = 1;; ++u) {
        const Sheet_line line = sheet_line(store, k, u);
        if (line.by_class_rank == 0) break;
        write_sheet_columns(out, store, line);
        // Each subject is looked up in its own order, so neighbouring scores on a line need not
        // belong to one student.
        for (int s = page.first; s <= page.last; ++s)
            write_subject_cell(out, student_at(store, sheet_subject_student(store, k, s, u)), s, subject_cell);
        out.end_line();
    }
    write_separator(out, 33, page);

    for (Summary_line line : summary_lines) {
        out.write_text(sheet_label(line, mode, page.full));
        write_first_summary_value(out, 5, summary_first_value(store, k, line));
        // Blanks pass over the rank columns, for which a summary line has no value.
        out.write_text("         ");
        for (int s = page.first; s <= page.last; ++s)
            write_sheet_summary_cell(out, line, summary_subject_value(store, k, s, line));
        out.end_line();
    }
    out.write_text(SJ("※ [   ]内は") + cohort_word(mode) + SJ("順位です。"));
    out.end_line();
    out.end_line();
    out.end_line();
    out.end_line();
}

}  // namespace

// Fixed notation is set before anything is written, since both passes print averages through the
// same stream.
std::string write_class_reports_text(const Score_store& store, Cohort_mode mode) {
    Report_stream out;
    out.set_fixed();
    const Paging paging = subject_pages(store);
    for (int k = 1; k <= store.class_count; ++k)
        for (const Page& page : paging.pages) write_tally_page(out, store, mode, k, page, paging.numbered);
    // These blank lines part the tallies from the sheets and are written even if there are no
    // classes.
    for (int blank = 0; blank < 4; ++blank) out.end_line();
    for (int k = 1; k <= store.class_count; ++k)
        for (const Page& page : paging.pages) write_sheet_page(out, store, mode, k, page, paging.numbered);
    return out.take();
}

}  // namespace kotena
