// The cohort list as fixed-width text: the attendance and ranking tables,
// classes side by side and cut into pages, then the posting table with every
// class on one line and no names.
#include "data/processing.h"
#include "platform/cp932.h"
#include "reports/report_content.h"
#include "reports/report_stream.h"
#include "reports/writers.h"

namespace kotena {

namespace {

const Kojin_data& student_at(const Score_store& store, int i) { return store.students[static_cast<size_t>(i)]; }

// Leaves the line open, so that write_paged_table can add a page number before it ends the line.
void write_title(Report_stream& out, const Score_store& store, const std::string& what) {
    out.write_text(stored_text(store.settings.grade_label));
    out.write_text(what);
    out.write_text(stored_text(store.settings.exam_name));
}

// The class-average cell: 順位 of the heading above stands over 組 and 年/類.
void write_class_average(Report_stream& out, const Kumi_data& c, Cohort_mode mode) {
    // Takes 15 bytes: ten for the two-byte characters and their blanks, five for the average. That
    // is a whole posting cell, or the part of a named cell before the number.
    out.write_text(SJ("  組  ") + cohort_char(mode) + "  ");
    out.set_width(5);
    out.write_real(round1(c.average));
}

// A 34-byte cell (with a 14-byte name) of the attendance and ranking tables.
void write_named_cell(Report_stream& out, const Score_store& store, int i) {
    if (i == 0) {
        out.write_text("  .. ...  .....  .. ..............");
        return;
    }
    const Kojin_data& st = student_at(store, i);
    // Every case must fill 15 bytes, or the rest of the line shifts: 4 + 4 + 7 for a ranked
    // student, 10 + 5 with some absences, and a fixed 15 without a score.
    switch (standing_of(st)) {
        case Standing::ranked:
            out.set_width(4);
            out.write_int(st.class_rank);
            out.set_width(4);
            out.write_int(st.cohort_rank);
            out.set_width(7);
            out.write_real(round1(st.average));
            break;
        case Standing::some_absent:
            out.write_text("  ** ***  ");
            out.set_width(5);
            out.write_real(round1(st.average_kept));
            break;
        case Standing::no_score:
            out.write_text("  ** ***   ****");
            break;
    }
    out.set_width(4);
    out.write_int(st.number);
    out.write_text(" ");
    // Nothing here pads the name, so the cell keeps its 34 bytes only when the stored text is 14
    // bytes long.
    out.write_text(stored_text(st.name));
}

// Each line is built class by class in blocks of 34 bytes, headings included, so the columns of
// the classes stay in line. A change to the width of one block has to be made in all of them.
void write_paged_table(Report_stream& out, const Score_store& store, Cohort_mode mode, Cohort_table table) {
    const bool attendance = table == Cohort_table::attendance;
    const Paging paging = class_pages(store);
    for (const Page& page : paging.pages) {
        write_title(out, store, attendance ? SJ("  成績一覧表（出席番号順）") : SJ("  成績一覧表（高得点順）"));
        if (paging.numbered) {
            out.write_text(attendance && page.full ? " No." : "  No.");
            out.write_int(page.number);
        }
        out.end_line();
        for (int k = page.first; k <= page.last; ++k)
            out.write_text("      " + class_label_of(store, k) + SJ("     組                   "));
        out.end_line();
        for (int k = page.first; k <= page.last; ++k) out.write_text(SJ("  順  位 平均点  番 氏          名"));
        out.end_line();
        for (int k = page.first; k <= page.last; ++k) {
            write_class_average(out, store.classes[static_cast<size_t>(k)], mode);
            // 19 blanks fill the place of the number and the name: 15 + 19 = 34.
            out.write_text("                   ");
        }
        out.end_line();
        for (int r = 1; r <= store.max_class_size; ++r) {
            for (int k = page.first; k <= page.last; ++k)
                write_named_cell(out, store, cohort_list_student(store, table, k, r));
            out.end_line();
        }
        // Only a full page is followed by empty lines, one in the attendance table and two in the
        // ranking table. The three line ends after the loop come once for each table.
        if (page.full) {
            out.end_line();
            if (!attendance) out.end_line();
        }
    }
    out.end_line();
    out.end_line();
    out.end_line();
}

// A 15-byte cell of the posting table; a "*" marks attendance numbers beyond 25.
void write_posting_cell(Report_stream& out, const Score_store& store, int i) {
    if (i == 0) {
        out.write_text("  .. ...  .....");
        return;
    }
    const Kojin_data& st = student_at(store, i);
    // Students with some absences are masked as well, so their average_kept does not appear in
    // this table.
    if (standing_of(st) != Standing::ranked) {
        out.write_text("  ** ***   ****");
        return;
    }
    out.write_text("  ");
    out.set_width(2);
    out.write_int(st.class_rank);
    out.set_width(4);
    out.write_int(st.cohort_rank);
    // The mark takes one byte from the padding of the average, so both ways use 7 bytes. Class
    // rank 3, cohort rank 12 and average 61.5 with number 26 give "   3  12*  61.5", 15 bytes in
    // all.
    if (st.number >= 1 && st.number <= 25) {
        out.set_width(7);
    } else {
        out.write_text("*");
        out.set_width(6);
    }
    out.write_real(round1(st.average));
}

// Does not use class_pages: every class from 1 to class_count stands on the same line, and the
// title has no page number.
void write_posting_table(Report_stream& out, const Score_store& store, Cohort_mode mode) {
    write_title(out, store, SJ("  成績一覧表（高得点順）"));
    out.end_line();
    for (int k = 1; k <= store.class_count; ++k)
        out.write_text("  " + class_label_of(store, k) + (k < store.class_count ? SJ("     組    ") : SJ("     組")));
    out.end_line();
    for (int k = 1; k <= store.class_count; ++k) out.write_text(SJ("  順  位 平均点"));
    out.end_line();
    for (int k = 1; k <= store.class_count; ++k) write_class_average(out, store.classes[static_cast<size_t>(k)], mode);
    out.end_line();
    // Classes smaller than max_class_size get dots on their remaining lines, which keeps the
    // classes to their right in place.
    for (int r = 1; r <= store.max_class_size; ++r) {
        for (int k = 1; k <= store.class_count; ++k)
            write_posting_cell(out, store, cohort_list_student(store, Cohort_table::posting, k, r));
        out.end_line();
    }
}

}  // namespace

std::string write_cohort_list_text(const Score_store& store, Cohort_mode mode) {
    Report_stream out;
    write_paged_table(out, store, mode, Cohort_table::attendance);
    write_paged_table(out, store, mode, Cohort_table::ranking);
    write_posting_table(out, store, mode);
    return out.take();
}

}  // namespace kotena
