// The reports as comma-separated values: every cell of a model one or more
// fields, text in quotes, numbers bare.
#include "platform/cp932.h"
#include "reports/cell_forms.h"
#include "reports/csv_record.h"
#include "reports/renderers.h"
#include "reports/report_text.h"

namespace kotena {

namespace {

// Stored or program text in a quoted field.
void quoted_text(Report_stream& out, std::string_view text) {
    out.put('"');
    csv_text(out, text);
    out.put('"');
}

// A cell becomes one field: numbers bare (padded to the form's width inside
// the field), text quoted; the forms give the quoted marks and dots.
void field(Csv_record& record, const Cell& cell, const Cell_form& form = {}) {
    write_cell(record.field(), cell, form, quoted_text);
}

// Forms with nothing in them, for cells that need none: five, the most
// cells a group or the lead has.
constexpr Cell_form plain_forms[5] = {};

void fields(Csv_record& record, const Slice<Cell>& cells, const Cell_form* forms = plain_forms) {
    for (size_t c = 0; c < cells.size(); ++c) field(record, cells[c], forms[c]);
}

// A title record: one quoted field of the title's parts.
template <typename Write_parts>
void title_record(Report_stream& out, Write_parts write_parts) {
    out.put('"');
    write_parts();
    out.put('"');
    out.end_line();
}

// --- Averages report ---

// --- Cohort list ---

// The five fields of a class on a student line of the attendance and ranking
// tables, the four of the posting table.
const Cell_form named_forms[] = {
    {"", 2, "", "\"**\"", "\"**\"", "\"..\""}, {"", 3, "", "\"***\"", "\"***\"", "\"...\""},
    {"", 5, "", "", "\"****\"", "\".....\""},  {"", 2, "", "", "", "\"..\""},
    {"", 0, "", "", "", "\"..............\""},
};
const Cell_form posting_forms[] = {
    {"", 2, "", "\"**\"", "\"**\"", "\"..\""},
    {"", 3, "", "\"***\"", "\"***\"", "\"...\""},
    {},
    {"", 5, "", "\"****\"", "\"****\"", "\".....\""},
};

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
                    field(record, cell, forms[c]);
            }
        record.empty().end();
    }
}

// --- Class reports ---

const Cell_form tally_forms[] = {
    {},
    {},
    {"", 0, "", "", "\"*****\"", ""},
    {"", 0, "", "\"**\"", "\"**\"", ""},
    {"", 0, "", "\"***\"", "\"***\"", ""},
};
// The sheet has dots in place of the names.
const Cell_form sheet_forms[] = {
    {"", 0, "", "\"**\"", "\"**\"", ""}, {"", 0, "", "", "", "\". . . . . . . \""}, {}, {}, {}};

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
    title_record(out, [&] {
        if (!tally) out.put(SJ("《"));
        csv_text(out, table.title.grade);
        out.put(table.title.class_label);
        out.put(tally ? SJ("組　") : SJ("組："));
        csv_text(out, table.title.exam);
        if (tally) out.put(SJ("　"));
        out.put(table.title.word);
        if (table.numbered) {
            out.put(" No.");
            out.write_int(page.number);
        }
        if (!tally) out.put(SJ("》"));
    });
    for (const Row& row : report.rows_of(table)) {
        const Page_cells cells = page_cells(report, table, row, page);
        Csv_record record(out);
        if (row.kind == Row_kind::summary && row.line == Summary_line::cohort_average && tally && !page.full &&
            report.mode == Cohort_mode::track) {
            // The tally's remainder page names the track's average 類計.
            record.empty().text(SJ("類計平均点"));
            for (size_t c = 2; c < cells.lead.size(); ++c) field(record, cells.lead[c]);
        } else {
            fields(record, cells.lead,
                   row.kind == Row_kind::student ? (tally ? tally_forms : sheet_forms) : plain_forms);
        }
        // On the sheet's remainder page a space follows the fifth heading.
        if (row.kind == Row_kind::header && !tally && !page.full) record.then(" ");
        subject_fields(out, row, cells.groups);
        record.end();
    }
    if (!tally) Csv_record(out).text(table.note).end();
    for (int i = tally ? 3 : 4; i > 0; --i) out.end_line();
}

}  // namespace

const Class_reports_form csv_class_reports{nullptr, class_page, nullptr, nullptr};

void csv_averages(const Report& report, Report_stream& out) {
    // A missing average is a cell holding one space, so the cell is not empty.
    const Cell_form average{"", 0, "", "", "", " "};
    for (const Table& table : report.tables) {
        title_record(out, [&] {
            csv_text(out, table.title.exam);
            out.put(SJ("："));
            out.put(table.title.word);
        });
        for (const Row& row : report.rows_of(table)) {
            Csv_record record(out);
            for (const Cell& cell : report.cells_of(row))
                field(record, cell, row.kind == Row_kind::header ? Cell_form{} : average);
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
            out.put(SJ("  "));
            out.put(table.title.word);
            plain_text(out, table.title.exam);
            out.end_line();
            cohort_block(out, report, table, {0, table.group_count - 1, 1, true});
            continue;
        }
        for (const Page& page : report.pages_of(table)) {
            title_record(out, [&] {
                out.put(table.title.word);
                csv_text(out, table.title.exam);
                if (table.numbered) {
                    out.put(SJ("　No."));
                    out.write_int(page.number);
                }
            });
            cohort_block(out, report, table, page);
            if (page.full)
                for (int i = table.kind == Table_kind::attendance ? 1 : 2; i > 0; --i) out.end_line();
        }
        for (int i = 0; i < 3; ++i) out.end_line();
    }
}

}  // namespace kotena
