/*
 * Turns the cells of a report model into the columns of a text, LaTeX or CSV form. The model's
 * cell kind decides which part of a form applies, and the format's three writer functions handle
 * stored text, words and marks, so the layout rules here stay the same for all formats. Line and
 * table functions walk the model's rows and pass each cell down to write_cell or write_result.
 * Numbers that stand between fixed pieces are built directly in the stream's buffer: room is asked
 * for first, the pieces are copied, and the end reached is committed.
 */
#include "reports/cell_forms.h"

#include <cstring>

namespace kotena {

namespace {

// Returns the position after the copied piece, so calls can be chained; the caller must have asked
// for enough room. The empty test is needed because an empty view may hold a null pointer, which
// memcpy must not be given even for zero bytes.
char* copy_to(char* to, std::string_view piece) {
    if (!piece.empty()) std::memcpy(to, piece.data(), piece.size());
    return to + piece.size();
}

}  // namespace

void write_value(Report_stream& out, const Cell& cell, int width) {
    out.set_width(width);
    out.write_real(shown_value(cell));
}

// Text, words and averages leave the switch and share the trail at the end. The other kinds return
// early because they have already written their whole column, and falling through would write the
// trail twice.
void write_cell(Report_stream& out, const Cell& cell, const Cell_form& form, const Cell_writers& writers) {
    switch (cell.kind()) {
        case Cell_kind::text:
            out.put(form.lead);
            writers.stored(out, cell.text());
            break;
        case Cell_kind::word:
            out.put(form.lead);
            writers.word(out, cell.text());
            break;
        case Cell_kind::integer:
        case Cell_kind::rank:
        case Cell_kind::result: {
            // Asks for the most the three pieces can take. The commit gets the end actually
            // reached, so room a short number leaves over does not become part of the output.
            char* to = out.room(form.lead.size() + Report_stream::int_room(form.width) + form.trail.size());
            to = copy_to(to, form.lead);
            to = Report_stream::int_to(to, cell.integer(), form.width);
            out.commit(copy_to(to, form.trail));
            return;
        }
        case Cell_kind::average1:
        case Cell_kind::average2:
            out.put(form.lead);
            write_value(out, cell, form.width);
            break;
        case Cell_kind::some_absent:
        case Cell_kind::no_score:
        case Cell_kind::empty_slot:
            // The mark writer is given the whole form and must write lead and trail itself, as
            // padded_mark does.
            writers.mark(out, cell.text(), form);
            return;
        case Cell_kind::empty:
        case Cell_kind::missing:
            // The blank replaces the entire column, lead and trail included, so it must have the
            // column's full width in a format that aligns.
            out.put(form.blank);
            return;
    }
    out.put(form.trail);
}

void padded_mark(Report_stream& out, std::string_view mark, const Cell_form& form) {
    out.put(form.lead);
    out.set_width(form.mark_width);
    out.write_text(mark);
    out.put(form.trail);
}

// Any kind other than a result is written as the missing piece, so the score and rank are read
// only from a cell that has them. With lead " ", width 0, middle "[" and trail "]", a score of 85
// with rank 12 gives " 85[12]".
void write_result(Report_stream& out, const Cell& cell, const Result_form& form) {
    if (cell.kind() != Cell_kind::result) {
        out.put(form.missing);
        return;
    }
    const size_t pieces = form.lead.size() + form.middle.size() + form.trail.size();
    char* to = out.room(pieces + 2 * Report_stream::int_room(form.width));
    to = copy_to(to, form.lead);
    to = Report_stream::int_to(to, cell.integer(), form.width);
    to = copy_to(to, form.middle);
    to = Report_stream::int_to(to, cell.subject_rank(), form.width);
    out.commit(copy_to(to, form.trail));
}

// Writes at most the five lead columns a form describes, and fewer if the row has fewer; the
// subject results follow.
void write_line_cells(Report_stream& out, const Page_cells& cells, const Line_forms& forms,
                      const Cell_writers& writers) {
    for (size_t c = 0; c < 5 && c < cells.lead.size(); ++c) write_cell(out, cells.lead[c], forms.lead[c], writers);
    for (const Cell& cell : cells.groups) write_result(out, cell, forms.result);
}

void write_averages_lines(Report_stream& out, const Report& report, const Table& table, Output_format format,
                          const Averages_forms& forms, const Cell_writers& writers) {
    // The first page serves the whole table, and is needed only to spell the heading, so the table
    // must have at least one page.
    const Page& page = report.pages_of(table)[0];
    for (const Row& row : report.rows_of(table)) {
        const Slice<Cell> cells = report.cells_of(row);
        if (row.kind == Row_kind::header) {
            out.put(forms.heading_lead);
            // Cell 0 of the header is the empty corner above the labels and is skipped. Cell 1 is
            // the heading of the first value, and subject names start at cell 2, in step with the
            // value rows.
            writers.word(out, spelled(format, table, page, cells[1].text()));
            out.put(forms.heading_trail);
            for (size_t s = 2; s < cells.size(); ++s) {
                out.put(forms.name_lead);
                writers.stored(out, cells[s].text());
            }
        } else {
            out.put(forms.label_lead);
            writers.word(out, cells[0].text());
            out.put(forms.label_tail);
            write_cell(out, cells[1], forms.first, writers);
            // Every row that is neither the header nor a class line takes the cohort's form.
            const Cell_form& subject = row.kind == Row_kind::class_line ? forms.class_subject : forms.cohort_subject;
            for (size_t s = 2; s < cells.size(); ++s) write_cell(out, cells[s], subject, writers);
        }
        out.put(forms.line_end);
        out.end_line();
    }
}

void write_title_parts(Report_stream& out, const Table& table, const Page& page, Output_format format,
                       const Cell_writers& writers) {
    for (const Cell& part : table.title.parts()) {
        if (part.kind() == Cell_kind::text)
            writers.stored(out, part.text());
        else
            writers.word(out, spelled(format, table, page, part.text()));
    }
}

std::string spaced_out(std::string_view word, std::string_view gap) {
    std::string spaced;
    bool after_wide = false;
    for (size_t i = 0; i < word.size();) {
        // A double-byte character is taken as a unit, so its second byte, which may be below 0x80,
        // is not looked at as a character of its own. For 学級 the first step copies two bytes, and
        // the second finds a wide character before it and puts the gap in first. A high byte with
        // nothing after it is copied singly, without a gap.
        const bool wide = static_cast<unsigned char>(word[i]) >= 0x80 && i + 1 < word.size();
        if (wide && after_wide) spaced += gap;
        const size_t length = wide ? 2 : 1;
        spaced.append(word, i, length);
        i += length;
        after_wide = wide;
    }
    return spaced;
}

}  // namespace kotena
