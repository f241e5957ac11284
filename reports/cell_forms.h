// How one cell of a report model is written in a column of a form. The text
// and LaTeX renderers keep small tables of these forms, one per column of a
// table, and write every cell through them.
#pragma once

#include <string_view>

#include "reports/report_model.h"
#include "reports/report_stream.h"

namespace kotena {

// A value is written as `lead`, the value padded to `width` (text is never
// padded), `trail`; a cell without a value as the marks of an unranked
// student or as `blank` (an empty or missing cell, or a line beyond the class
// size).
struct Cell_form {
    std::string_view lead;
    int width;
    std::string_view trail;
    std::string_view some_absent;
    std::string_view no_score;
    std::string_view blank;
};

// How stored text reaches the format (see report_text.h).
using Text_function = void (*)(Report_stream&, std::string_view);

// The value of an average1 or average2 cell, in the stream's notation, padded
// to `width`.
void write_value(Report_stream& out, const Cell& cell, int width = 0);

void write_cell(Report_stream& out, const Cell& cell, const Cell_form& form, Text_function text);

// A subject result: `lead`, the score in `width`, `middle`, the rank in
// `width`, `trail`; a missing score as `missing`. A width of 0 pads nothing.
struct Result_form {
    std::string_view lead;
    int width;
    std::string_view middle;
    std::string_view trail;
    std::string_view missing;
};

void write_result(Report_stream& out, const Cell& cell, const Result_form& form);

// The forms of a line of the class reports: its five lead columns, then a
// subject result per subject of the page.
struct Line_forms {
    Cell_form lead[5];
    Result_form result;
};

void write_line_cells(Report_stream& out, const Page_cells& cells, const Line_forms& forms, Text_function text);

// The forms of a table of the averages report: the header's first cells and
// what stands before each subject name; a class's or the cohort's line is
// `label_lead`, its label, `label_tail`, the first value and the subject
// values. Every line ends with `line_end` and a line end.
struct Averages_forms {
    std::string_view heading, name_lead, label_lead, label_tail;
    Cell_form first, class_subject, cohort_subject;
    std::string_view line_end;
};

void write_averages_lines(Report_stream& out, const Report& report, const Table& table, const Averages_forms& forms,
                          Text_function text);

}  // namespace kotena
