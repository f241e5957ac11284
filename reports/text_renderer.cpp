// The reports as fixed-width text, and the roster export in the same manner.
// Columns line up by byte counts: every space below is a byte of the file,
// and stored text goes in as it is.
#include "platform/cp932.h"
#include "reports/cell_forms.h"
#include "reports/renderers.h"
#include "reports/report_text.h"

namespace kotena {

namespace {

void put_word(Report_stream& out, std::string_view word) { out.put(word); }

const Cell_writers writers{plain_text, put_word, padded_mark};

void text_cell(Report_stream& out, const Cell& cell, const Cell_form& form) { write_cell(out, cell, form, writers); }

// A word of the table as the text files spell it.
std::string_view word(const Table& table, const Page& page, const Cell& cell) {
    return spelled(Output_format::text, table, page, cell.text());
}

// A word right-aligned in `width` bytes.
void padded(Report_stream& out, std::string_view word, int width) {
    out.set_width(width);
    out.write_text(word);
}

// Each group of cells of a page, one after another.
template <typename Write_group>
void for_each_group(const Slice<Cell>& groups, int width, Write_group write_group) {
    for (const Cell* group = groups.begin(); group != groups.end(); group += width) write_group(group);
}

void page_number(Report_stream& out, const Table& table, const Page& page, std::string_view before) {
    out.put(before);
    out.put(table.title.page_word);
    out.write_int(page.number);
}

// --- Averages report ---

void averages_table(Report_stream& out, const Report& report, const Table& table) {
    const bool averages = table.kind == Table_kind::averages;
    out.put(SJ("【"));
    write_title_parts(out, table, report.pages_of(table)[0], Output_format::text, writers);
    out.put(SJ("】"));
    out.end_line();
    out.end_line();
    // The heading stands over the first value; a missing average leaves its
    // five bytes blank.
    const Cell_form subject{"  ", 5, "", 5, "       "};
    write_averages_lines(out, report, table, Output_format::text,
                         {averages ? "          " : "        ",
                          averages ? "" : " ",
                          " ",
                          " ",
                          averages ? "   " : " ",
                          {"", 5, averages ? "" : " ", 5, ""},
                          subject,
                          subject,
                          ""},
                         writers);
    out.end_line();
    out.end_line();
}

// --- Cohort list ---

void cohort_title(Report_stream& out, const Table& table, const Page& page) {
    plain_text(out, table.title.grade);
    out.put("  ");
    write_title_parts(out, table, page, Output_format::text, writers);
}

// The 34-byte cells (with a 14-byte name) of the attendance and ranking
// tables, headings and marks right-aligned as the numbers.
const Cell_form named_forms[] = {
    {"", 4, "", 4, ""},
    {"", 4, "", 4, ""},
    // A kept average has at most five bytes (averages stay below 200), so
    // width 7 also gives it the two blanks after the marks.
    {"", 7, "", 7, ""},
    {"", 4, "", 4, ""},
    {" ", 0, "", 0, ""},
};

void cohort_average_cell(Report_stream& out, const Cell* group, int average) {
    out.put("  ");
    out.put(group[0].text());
    out.put("  ");
    out.put(group[1].text());
    out.put("  ");
    write_value(out, group[average], 5);
}

void paged_cohort_table(Report_stream& out, const Report& report, const Table& table) {
    const bool attendance = table.kind == Table_kind::attendance;
    const Slice<Row> rows = report.rows_of(table);
    for (const Page& page : report.pages_of(table)) {
        cohort_title(out, table, page);
        if (table.numbered) page_number(out, table, page, attendance && page.full ? " " : "  ");
        out.end_line();
        for (const Row& row : rows) {
            const Slice<Cell> groups = page_cells(report, table, row, page).groups;
            for_each_group(groups, table.group_width, [&](const Cell* group) {
                switch (row.kind) {
                    case Row_kind::class_heading:
                        out.put("      ");
                        out.put(group[0].text());
                        out.put("     ");
                        out.put(group[1].text());
                        out.put_spaces(19);
                        break;
                    case Row_kind::column_heading:
                        for (int c = 0; c < 4; ++c) padded(out, group[c].text(), named_forms[c].width);
                        out.put(named_forms[4].lead);
                        out.put(word(table, page, group[4]));
                        break;
                    case Row_kind::class_average:
                        cohort_average_cell(out, group, 2);
                        out.put_spaces(19);
                        break;
                    default:
                        for (int c = 0; c < 5; ++c) text_cell(out, group[c], named_forms[c]);
                }
            });
            out.end_line();
        }
        if (page.full) {
            out.end_line();
            if (!attendance) out.end_line();
        }
    }
    out.end_line();
    out.end_line();
    out.end_line();
}

// The posting table puts every class on one line, 15 bytes each.
void posting_table(Report_stream& out, const Report& report, const Table& table) {
    const Page all{0, table.group_count - 1, 1, true};
    cohort_title(out, table, all);
    out.end_line();
    const Cell_form class_rank{"  ", 2, "", 2, ""};
    const Cell_form cohort_rank{"", 4, "", 4, ""};
    for (const Row& row : report.rows_of(table)) {
        const Slice<Cell> groups = page_cells(report, table, row, all).groups;
        for_each_group(groups, table.group_width, [&](const Cell* group) {
            switch (row.kind) {
                case Row_kind::class_heading:
                    out.put("  ");
                    out.put(group[0].text());
                    out.put("     ");
                    out.put(group[1].text());
                    if (group + table.group_width != groups.end()) out.put("    ");
                    break;
                case Row_kind::column_heading:
                    padded(out, group[0].text(), 4);
                    padded(out, group[1].text(), 4);
                    padded(out, group[3].text(), 7);
                    break;
                case Row_kind::class_average:
                    cohort_average_cell(out, group, 3);
                    break;
                default: {
                    text_cell(out, group[0], class_rank);
                    text_cell(out, group[1], cohort_rank);
                    // The mark takes a byte from the average's field.
                    const bool marked = group[2].kind() == Cell_kind::word;
                    if (marked) out.put(group[2].text());
                    text_cell(out, group[3], {"", marked ? 6 : 7, "", 7, ""});
                }
            }
        });
        out.end_line();
    }
}

// --- Class reports and roster ---

// A line of the tally or the roster: number, name, average, class rank,
// cohort rank, then the subject results.
Line_forms tally_line(std::string_view number_lead, const Result_form& result) {
    return {{{number_lead, 2, "", 2, ""},
             {" ", 0, "", 0, ""},
             {" ", 0, "", 5, ""},
             {"", 6, "", 6, ""},
             {"  ", 3, " ", 3, ""}},
            result};
}

// A student's score with its cohort rank in brackets, nine bytes.
const Line_forms tally_forms = tally_line("", {" ", 3, "[", "]", "    [   ]"});
const Line_forms roster_forms = tally_line("$ ", {" ", 3, " ", " ", ""});
// The sheet has blanks for an unranked student.
const Line_forms sheet_forms{{{"", 2, "", 2, ""},
                              {" ", 0, " ", 0, ""},
                              {" ", 0, " ", 0, "       "},
                              {"  ", 2, " ", 2, "     "},
                              {" ", 3, " ", 3, "     "}},
                             tally_forms.result};

// The header's first five words, each over its column: the number or rank,
// the name, then the average and the two ranks padded to `widths`. The tally
// and the roster follow them with a space.
void lead_header(Report_stream& out, const Table& table, const Page& page, const Page_cells& header,
                 const int (&widths)[3]) {
    padded(out, word(table, page, header.lead[0]), 2);
    out.put(" ");
    out.put(word(table, page, header.lead[1]));
    for (int c = 0; c < 3; ++c) padded(out, word(table, page, header.lead[2 + c]), widths[c]);
}

constexpr int tally_header_widths[3] = {6, 6, 5};

void subject_names(Report_stream& out, const Page_cells& header) {
    for (const Cell& name : header.groups) {
        out.put("   ");
        plain_text(out, name.text());
    }
}

// A summary label spaced out and padded to its column.
void label(Report_stream& out, const Table& table, const Page& page, const Cell& cell, size_t width) {
    const std::string spaced = spaced_out(word(table, page, cell), " ");
    out.put(spaced);
    if (spaced.size() < width) out.put_spaces(width - spaced.size());
}

// A first value in `width` bytes: a value below ten gives the width to one
// space and follows unpadded.
void first_value(Report_stream& out, const Cell& cell, int width) {
    out.set_width(width);
    out.pad_below_ten(cell.value());
    out.write_real(cell.value());
}

// The values of a tally or roster summary line: the first value in six
// bytes, ten spaces, then nine bytes per subject.
void summary_values(Report_stream& out, const Page_cells& cells) {
    first_value(out, cells.lead[2], 6);
    out.put_spaces(10);
    for (const Cell& cell : cells.groups) {
        out.put_spaces(4);
        if (cell.kind() == Cell_kind::missing) {
            out.put_spaces(5);
        } else {
            out.pad_below_ten(cell.value());
            out.write_real(cell.value());
        }
    }
}

// A sheet's summary cell: three-digit averages give up a leading space to
// keep the cell's width.
void sheet_summary_cell(Report_stream& out, Summary_line line, const Cell& cell) {
    const bool average = line == Summary_line::class_average || line == Summary_line::cohort_average;
    if (cell.kind() == Cell_kind::missing) {
        out.put_spaces(average ? 8 : 9);
    } else if (average && cell.value() >= 100.0) {
        out.put_spaces(3);
        out.write_real(cell.value());
    } else {
        out.put_spaces(4);
        out.pad_below_ten(cell.value());
        out.write_real(cell.value());
    }
}

void separator(Report_stream& out, size_t dots, const Page& page) {
    for (size_t n = dots + 9 * static_cast<size_t>(page.last - page.first + 1); n > 0; --n) out.put('.');
    out.end_line();
}

// A page of a class's tally or of its individual sheet.
void class_page(Report_stream& out, const Report& report, const Table& table, const Page& page) {
    const bool tally = table.kind == Table_kind::tally;
    write_title_parts(out, table, page, Output_format::text, writers);
    if (table.numbered) page_number(out, table, page, " ");
    out.put(table.title.closing);
    if (!tally) out.end_line();
    out.end_line();
    for (const Row& row : report.rows_of(table)) {
        const Page_cells cells = page_cells(report, table, row, page);
        switch (row.kind) {
            case Row_kind::header:
                if (tally) {
                    lead_header(out, table, page, cells, tally_header_widths);
                    out.put(" ");
                } else {
                    lead_header(out, table, page, cells, {7, 5, 5});
                }
                subject_names(out, cells);
                break;
            case Row_kind::summary:
                if (row.line == Summary_line::class_average) separator(out, tally ? 34 : 33, page);
                if (tally) {
                    label(out, table, page, cells.lead[1], 17);
                    summary_values(out, cells);
                    break;
                }
                label(out, table, page, cells.lead[1], 19);
                first_value(out, cells.lead[2], 5);
                out.put_spaces(9);
                for (const Cell& cell : cells.groups) sheet_summary_cell(out, row.line, cell);
                break;
            default:
                write_line_cells(out, cells, tally ? tally_forms : sheet_forms, writers);
        }
        out.end_line();
    }
    if (!tally) out.put(spelled(Output_format::text, table, page, table.note));
    for (int i = tally ? 2 : 4; i > 0; --i) out.end_line();
}

void roster_block(Report_stream& out, const Report& report, const Table& table) {
    const Page& all = report.pages_of(table)[0];
    out.put("^ ");
    write_title_parts(out, table, all, Output_format::text, writers);
    out.end_line();
    out.put("& ");
    plain_text(out, table.title.exam);
    out.end_line();
    for (const Row& row : report.rows_of(table)) {
        const Page_cells cells = page_cells(report, table, row, all);
        switch (row.kind) {
            case Row_kind::header:
                out.put("# ");
                lead_header(out, table, all, cells, tally_header_widths);
                out.put(" ");
                subject_names(out, cells);
                break;
            case Row_kind::full_marks:
            case Row_kind::weights: {
                const bool marks = row.kind == Row_kind::full_marks;
                out.put(marks ? 'm' : '!');
                out.put_spaces(36);
                for (const Cell& cell : cells.groups) text_cell(out, cell, {marks ? "    " : "      ", 0, "", 0, ""});
                break;
            }
            case Row_kind::summary:
                out.put("][)("[static_cast<size_t>(row.line)]);
                out.put_spaces(18);
                summary_values(out, cells);
                break;
            default:
                write_line_cells(out, cells, roster_forms, writers);
        }
        out.end_line();
    }
    out.end_line();
}

// Every class's tally, four empty lines, every class's sheet.
void class_reports_begin(const Report&, Report_stream& out) { out.set_fixed(); }

void class_reports_after_tallies(Report_stream& out) {
    for (int i = 0; i < 4; ++i) out.end_line();
}

}  // namespace

const Class_reports_form text_class_reports{class_reports_begin, class_page, class_reports_after_tallies, nullptr};

void text_averages(const Report& report, Report_stream& out) {
    for (const Table& table : report.tables) averages_table(out, report, table);
}

void text_cohort_list(const Report& report, Report_stream& out) {
    for (const Table& table : report.tables)
        if (table.kind == Table_kind::posting)
            posting_table(out, report, table);
        else
            paged_cohort_table(out, report, table);
}

void text_roster(const Report& report, Report_stream& out) {
    out.set_fixed();
    for (const Table& table : report.tables) roster_block(out, report, table);
}

}  // namespace kotena
