// Columns that the class tally and the roster export, both fixed-width text
// with two-decimal reals, lay out alike.
#pragma once

#include <string_view>

#include "data/score_store.h"
#include "reports/report_content.h"
#include "reports/report_stream.h"

namespace kotena {

// What an unranked student shows after the name and the kept average.
struct Unranked_fillers {
    std::string_view some_absent;  // status 1, after " " and the kept average
    std::string_view no_score;     // status 2, right after the name
};

// Number, name, average, class rank and cohort rank of a student: 35 bytes
// with a 14-byte name and a five-character average.
void write_student_head(Report_stream& out, const Kojin_data& student, const Unranked_fillers& fillers);

// How a subject result is framed: `open`, the score in three bytes, `middle`,
// the cohort rank in three bytes, `close`; `missing` stands for NO_SCORE.
struct Subject_cell_form {
    std::string_view open, middle, close, missing;
};

void write_subject_cell(Report_stream& out, const Kojin_data& student, int s, const Subject_cell_form& form);

// A first value in `width` bytes: a value below ten takes the pending width
// with one space and then follows unpadded.
void write_first_summary_value(Report_stream& out, int width, double value);

// The values of summary line `line` of class k: the first value in six bytes,
// ten spaces, then for each subject first..last four spaces, one more for a
// value below ten, and the value; a class line's missing value is blank.
void write_summary_values(Report_stream& out, const Score_store& store, int k, Summary_line line, int first, int last);

}  // namespace kotena
