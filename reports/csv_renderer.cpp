// The reports as comma-separated values: every cell of a model one or more
// fields, text in quotes, numbers bare.
#include "platform/cp932.h"
#include "reports/cell_forms.h"
#include "reports/csv_record.h"
#include "reports/renderers.h"
#include "reports/report_text.h"

namespace kotena {

namespace {

// Stored text and the words of the model in a quoted field, or as they are
// inside a field already quoted (a title's).
void quoted_text(Report_stream& out, std::string_view text) {
    out.put('"');
    csv_text(out, text);
    out.put('"');
}

void quoted_word(Report_stream& out, std::string_view word) {
    out.put('"');
    out.put(word);
    out.put('"');
}

void quoted_mark(Report_stream& out, std::string_view mark, const Cell_form&) { quoted_word(out, mark); }

void put_word(Report_stream& out, std::string_view word) { out.put(word); }

const Cell_writers writers{quoted_text, quoted_word, quoted_mark};
const Cell_writers title_writers{csv_text, put_word, quoted_mark};

// A cell becomes one field: numbers bare (padded to the form's width inside
// the field), text, words and marks quoted; a word as the CSV files spell it.
void field(Csv_record& record, const Table& table, const Page& page, const Cell& cell, const Cell_form& form = {}) {
    if (cell.kind() == Cell_kind::word)
        quoted_word(record.field(), spelled(Output_format::csv, table, page, cell.text()));
    else
        write_cell(record.field(), cell, form, writers);
}

// Forms with nothing in them, for cells that need none: five, the most
// cells a group or the lead has.
constexpr Cell_form plain_forms[5] = {};

// A title record: one quoted field of the title's parts, and the page number
// after `page_marker` on a numbered page.
void title_record(Report_stream& out, const Table& table, const Page& page, std::string_view page_marker) {
    out.put('"');
    write_title_parts(out, table, page, Output_format::csv, title_writers);
    if (table.numbered) {
        out.put(page_marker);
        out.put(table.title.page_word);
        out.write_int(page.number);
    }
    out.put(table.title.closing);
    out.put('"');
    out.end_line();
}

// --- Cohort list ---

// The numbers' widths inside the fields of a class on a student line of the
// attendance and ranking tables, and of the posting table.
const Cell_form named_forms[] = {{"", 2, "", 0, ""}, {"", 3, "", 0, ""}, {"", 5, "", 0, ""}, {"", 2, "", 0, ""}, {}};
const Cell_form posting_forms[] = {{"", 2, "", 0, ""}, {"", 3, "", 0, ""}, {}, {"", 5, "", 0, ""}};

// The class lines and max_class_size student lines of the groups of a page.
// Every table line, headings included, ends with a comma: one more empty field.
void cohort_block(Report_stream& out, const Report& report, const Table& table, const Page& page) {
    const Cell_form* student_forms = table.kind == Table_kind::posting ? posting_forms : named_forms;
    for (const Row& row : report.rows_of(table)) {
        const Cell_form* forms = row.kind == Row_kind::student ? student_forms : plain_forms;
        Csv_record record(out);
        const Slice<Cell> groups = page_cells(report, table, row, page).groups;
        for (const Cell* group = groups.begin(); group != groups.end(); group += table.group_width)
            for (int c = 0; c < table.group_width; ++c) {
                const Cell& cell = group[c];
                // The class average is written as stored, with its two decimals.
                if (row.kind == Row_kind::class_average && cell.kind() == Cell_kind::average1)
                    record.real(cell.value());
                else
                    field(record, table, page, cell, forms[c]);
            }
        record.empty().end();
    }
}

// --- Class reports ---

// A subject takes four fields in every record, after the lead fields: the
// name and three empty fields; a score, "[", its cohort rank, "]"; a summary
// value and three empty fields. A missing score or value leaves its number
// fields empty.
void subject_fields(Report_stream& out, const Row& row, const Slice<Cell>& cells) {
    static constexpr Result_form result{",", 0, ",\"[\",", ",\"]\"", ",,\"[\",,\"]\""};
    switch (row.kind) {
        case Row_kind::student:
            for (const Cell& cell : cells) write_result(out, cell, result);
            break;
        case Row_kind::header:
            for (const Cell& cell : cells) {
                out.put(',');
                quoted_text(out, cell.text());
                out.put(",,,");
            }
            break;
        default:
            for (const Cell& cell : cells) {
                out.put(',');
                if (cell.kind() != Cell_kind::missing) write_value(out, cell);
                out.put(",,,");
            }
    }
}

void class_page(Report_stream& out, const Report& report, const Table& table, const Page& page) {
    const bool tally = table.kind == Table_kind::tally;
    title_record(out, table, page, " ");
    for (const Row& row : report.rows_of(table)) {
        const Page_cells cells = page_cells(report, table, row, page);
        Csv_record record(out);
        for (const Cell& cell : cells.lead) field(record, table, page, cell);
        // On the sheet's remainder page a space follows the fifth heading.
        if (row.kind == Row_kind::header && !tally && !page.full) record.then(" ");
        subject_fields(out, row, cells.groups);
        record.end();
    }
    if (!tally) Csv_record(out).text(spelled(Output_format::csv, table, page, table.note)).end();
    for (int i = tally ? 3 : 4; i > 0; --i) out.end_line();
}

}  // namespace

const Class_reports_form csv_class_reports{nullptr, class_page, nullptr, nullptr};

void csv_averages(const Report& report, Report_stream& out) {
    // A missing average is a cell holding one space, so the cell is not empty.
    const Cell_form average{"", 0, "", 0, " "};
    for (const Table& table : report.tables) {
        const Page& page = report.pages_of(table)[0];
        title_record(out, table, page, "");
        for (const Row& row : report.rows_of(table)) {
            Csv_record record(out);
            for (const Cell& cell : report.cells_of(row))
                field(record, table, page, cell, row.kind == Row_kind::header ? Cell_form{} : average);
            record.end();
        }
        out.end_line();
    }
}

void csv_cohort_list(const Report& report, Report_stream& out) {
    for (const Table& table : report.tables) {
        if (table.kind == Table_kind::posting) {
            // Its title stands bare, in no quotes, and carries no page; every
            // class stands on one line.
            const Page all{0, table.group_count - 1, 1, true};
            out.put("  ");
            write_title_parts(out, table, all, Output_format::csv, {plain_text, put_word, quoted_mark});
            out.end_line();
            cohort_block(out, report, table, all);
            continue;
        }
        for (const Page& page : report.pages_of(table)) {
            title_record(out, table, page, SJ("　"));
            cohort_block(out, report, table, page);
            if (page.full)
                for (int i = table.kind == Table_kind::attendance ? 1 : 2; i > 0; --i) out.end_line();
        }
        for (int i = 0; i < 3; ++i) out.end_line();
    }
}

}  // namespace kotena
