// How one cell of a report model is written in a column of a form. The text
// and LaTeX renderers keep small tables of these forms, one per column of a
// table, and write every cell through them.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>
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

// Inline, so that each renderer's calls are fitted to its forms.
inline void write_cell(Report_stream& out, const Cell& cell, const Cell_form& form, Text_function text) {
    switch (cell.kind()) {
        case Cell_kind::text:
            out.put(form.lead);
            text(out, cell.text());
            break;
        case Cell_kind::integer:
        case Cell_kind::rank:
        case Cell_kind::result: {
            char* p = out.room(form.lead.size() + static_cast<size_t>(form.width) + 11 + form.trail.size());
            p = Report_stream::int_to(Report_stream::copy_to(p, form.lead), cell.integer(), form.width);
            out.commit(Report_stream::copy_to(p, form.trail));
            return;
        }
        case Cell_kind::average1:
        case Cell_kind::average2:
            out.put(form.lead);
            write_value(out, cell, form.width);
            break;
        case Cell_kind::some_absent:
            out.put(form.some_absent);
            return;
        case Cell_kind::no_score:
            out.put(form.no_score);
            return;
        case Cell_kind::empty:
        case Cell_kind::missing:
        case Cell_kind::empty_slot:
            out.put(form.blank);
            return;
    }
    out.put(form.trail);
}

// A short piece of a form kept in a padded block, so that writing it is one
// fixed-size copy: the bytes past its size land in room the writer has and
// are overwritten by what follows.
struct Padded_piece {
    static constexpr size_t capacity = 32;
    char bytes[capacity] = {};
    size_t size = 0;

    constexpr Padded_piece() = default;
    // Pieces of forms are program literals, far shorter than the block.
    constexpr Padded_piece(std::string_view text)
        : size(text.size() <= capacity ? text.size() : throw std::length_error("a form piece too long")) {
        for (size_t i = 0; i < size; ++i) bytes[i] = text[i];
    }
    template <size_t N>
    constexpr Padded_piece(const char (&text)[N]) : Padded_piece(std::string_view(text, N - 1)) {}
    // Copies the first `copied` bytes of the block, which hold the piece.
    template <size_t copied = capacity>
    char* copy_to(char* to) const {
        std::memcpy(to, bytes, copied);
        return to + size;
    }
};

// A subject result: `lead`, the score in `width`, `middle`, the rank in
// `width`, `trail`; a missing score as `missing`. A width of 0 pads nothing.
struct Result_form {
    Padded_piece lead;
    int width;
    Padded_piece middle;
    Padded_piece trail;
    Padded_piece missing;
};

// The most room one result of the form takes, the padding of its last piece included.
inline size_t result_room(const Result_form& form) {
    const size_t number_room = static_cast<size_t>(form.width) + 11;
    const size_t value_room = form.lead.size + form.middle.size + form.trail.size + 2 * number_room;
    return (value_room > form.missing.size ? value_room : form.missing.size) + Padded_piece::capacity;
}

// Writes the result at `to`, which has result_room(form) bytes; returns the
// end. A `width` of 0 or more stands for the form's own, known to the
// compiler; -1 reads it from the form. Each piece is copied as its first
// `copied` bytes.
template <int width = -1, size_t copied = Padded_piece::capacity>
char* result_to(char* to, const Cell& cell, const Result_form& form) {
    const int w = width >= 0 ? width : form.width;
    if (cell.kind() != Cell_kind::result) return form.missing.copy_to<copied>(to);
    to = form.lead.copy_to<copied>(to);
    to = Report_stream::int_to(to, cell.integer(), w);
    to = form.middle.copy_to<copied>(to);
    to = Report_stream::int_to(to, cell.subject_rank(), w);
    return form.trail.copy_to<copied>(to);
}

// Whether every piece of the form fits in its first `bytes` bytes.
constexpr bool pieces_fit(const Result_form& form, size_t bytes) {
    return form.lead.size <= bytes && form.middle.size <= bytes && form.trail.size <= bytes &&
           form.missing.size <= bytes;
}

// The results of a line, with one check for room. The forms in use have
// the widths 0 and 3, which the compiler then knows. A form whose pieces fit
// in fewer bytes than the block (pieces_fit) may have only those copied.
template <size_t copied = Padded_piece::capacity>
void write_results(Report_stream& out, const Slice<Cell>& cells, const Result_form& shared_form) {
    // A copy of its own, which no byte written can change: the sizes of its
    // pieces then stay at hand instead of being read again for every result.
    const Result_form form = shared_form;
    char* to = out.room(result_room(form) * cells.size());
    switch (form.width) {
        case 0:
            for (const Cell& cell : cells) to = result_to<0, copied>(to, cell, form);
            break;
        case 3:
            for (const Cell& cell : cells) to = result_to<3, copied>(to, cell, form);
            break;
        default:
            for (const Cell& cell : cells) to = result_to<-1, copied>(to, cell, form);
    }
    out.commit(to);
}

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

// The function of a format's renderer for the kind of report; a report kind
// without one renders as nothing.
using Kind_renderer = void (*)(const Report&, Report_stream&);
void render_by_kind(const Report& report, Report_stream& out, Kind_renderer averages, Kind_renderer cohort_list,
                    Kind_renderer class_reports, Kind_renderer roster = nullptr);

// Room to reserve for a report whose cells take about these bytes each as its
// pages show them (the lead cells once on every page).
size_t expected_size(const Report& report, size_t lead_cell_bytes, size_t group_cell_bytes);

}  // namespace kotena
