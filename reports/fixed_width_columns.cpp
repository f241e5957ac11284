/*
 * Lays out the student and summary columns of a fixed-width text report. A width set on the stream
 * is pending until the next write takes it, so each set_width stands directly before the value it
 * is meant for. The functions write only parts of a line and leave ending it to the caller.
 */
#include "reports/fixed_width_columns.h"

#include "data/processing.h"

namespace kotena {

void write_student_head(Report_stream& out, const Kojin_data& student, const Unranked_fillers& fillers) {
    out.set_width(2);
    out.write_int(student.number);
    out.write_text(" ");
    out.write_text(stored_text(student.name));
    // A ranked head is 2+1+14+1+5+4+2+2+3+1 = 35 bytes with a 14-byte name. To end in the same
    // column, the some_absent filler needs 12 bytes and the no_score filler 18.
    switch (standing_of(student)) {
        case Standing::ranked:
            out.write_text(" ");
            out.write_real(student.average);
            out.write_text("    ");
            out.set_width(2);
            out.write_int(student.class_rank);
            out.write_text("  ");
            out.set_width(3);
            out.write_int(student.cohort_rank);
            out.write_text(" ");
            return;
        case Standing::some_absent:
            out.write_text(" ");
            out.write_real(student.average_kept);
            out.write_text(fillers.some_absent);
            return;
        case Standing::no_score:
            out.write_text(fillers.no_score);
            return;
    }
}

void write_first_summary_value(Report_stream& out, int width, double value) {
    out.set_width(width);
    out.pad_below_ten(value);
    out.write_real(round2(value));
}

void write_subject_cell(Report_stream& out, const Kojin_data& student, int s, const Subject_cell_form& form) {
    if (student.scores[s] == NO_SCORE) {
        out.write_text(form.missing);
        return;
    }
    out.write_text(form.open);
    out.set_width(3);
    out.write_int(student.scores[s]);
    out.write_text(form.middle);
    out.set_width(3);
    out.write_int(student.subject_cohort_rank[s]);
    out.write_text(form.close);
}

void write_summary_values(Report_stream& out, const Score_store& store, int k, Summary_line line, int first, int last) {
    write_first_summary_value(out, 6, summary_first_value(store, k, line));
    out.write_text("          ");
    for (int s = first; s <= last; ++s) {
        const double value = summary_subject_value(store, k, s, line);
        // After the four spaces 61.25 takes five bytes; 7.50 gets one more space and takes five
        // too, so the next subject stays in its column.
        out.write_text("    ");
        out.pad_below_ten(value);
        if (summary_blanks_missing(line) && is_no_data(value))
            out.write_text("     ");
        else
            out.write_real(round2(value));
    }
}

}  // namespace kotena
