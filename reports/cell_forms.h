// How the cells of a report model are written in the columns of a form: the
// pieces the text, LaTeX and CSV renderers share. A form gives only spacing,
// padding, quotes and markup; every word comes from the model.
#pragma once

#include <string>
#include <string_view>

#include "reports/report_model.h"
#include "reports/report_stream.h"

namespace kotena {

struct Cell_form;

// How a format writes the texts of cells: stored text (names, subject names,
// see report_text.h), a word of the model (after spelled()), and a mark
// (**, dots) in a column of a form.
struct Cell_writers {
    void (*stored)(Report_stream& out, std::string_view text);
    void (*word)(Report_stream& out, std::string_view word);
    void (*mark)(Report_stream& out, std::string_view mark, const Cell_form& form);
};

// A value is written as `lead`, the value padded to `width` (text is never
// padded), `trail`; a mark as the format's writers say (a format that pads
// marks pads them to `mark_width`); an empty or missing cell as `blank`.
struct Cell_form {
    std::string_view lead;
    int width;
    std::string_view trail;
    int mark_width;
    std::string_view blank;
};

// The value of an average1 or average2 cell, in the stream's notation, padded
// to `width`.
void write_value(Report_stream& out, const Cell& cell, int width = 0);

void write_cell(Report_stream& out, const Cell& cell, const Cell_form& form, const Cell_writers& writers);

// A mark as the text files write it: lead, the mark padded to the column's
// mark width, trail.
void padded_mark(Report_stream& out, std::string_view mark, const Cell_form& form);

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

void write_line_cells(Report_stream& out, const Page_cells& cells, const Line_forms& forms,
                      const Cell_writers& writers);

// The forms of a table of the averages report: what stands before and after
// the header's heading and before each subject name; a class's or the
// cohort's line is `label_lead`, its label, `label_tail`, the first value and
// the subject values. Every line ends with `line_end` and a line end.
struct Averages_forms {
    std::string_view heading_lead, heading_trail, name_lead, label_lead, label_tail;
    Cell_form first, class_subject, cohort_subject;
    std::string_view line_end;
};

void write_averages_lines(Report_stream& out, const Report& report, const Table& table, Output_format format,
                          const Averages_forms& forms, const Cell_writers& writers);

// The title's words and stored texts of a table as a format writes them.
void write_title_parts(Report_stream& out, const Table& table, const Page& page, Output_format format,
                       const Cell_writers& writers);

// A word with `gap` between each two of its double-byte characters:
// 学級平均点 with " " gives 学 級 平 均 点. Words are program text, in which
// every byte from 0x80 on begins a double-byte character.
std::string spaced_out(std::string_view word, std::string_view gap);

}  // namespace kotena
