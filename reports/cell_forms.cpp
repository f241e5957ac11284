#include "reports/cell_forms.h"

namespace kotena {

void write_value(Report_stream& out, const Cell& cell, int width) {
    out.set_width(width);
    out.write_real(shown_value(cell));
}

void write_line_cells(Report_stream& out, const Page_cells& cells, const Line_forms& forms, Text_function text) {
    for (size_t c = 0; c < 5 && c < cells.lead.size(); ++c) write_cell(out, cells.lead[c], forms.lead[c], text);
    write_results(out, cells.groups, forms.result);
}

void write_averages_lines(Report_stream& out, const Report& report, const Table& table, const Averages_forms& forms,
                          Text_function text) {
    for (const Row& row : report.rows_of(table)) {
        const Slice<Cell> cells = report.cells_of(row);
        if (row.kind == Row_kind::header) {
            out.put(forms.heading);
            for (size_t s = 2; s < cells.size(); ++s) {
                out.put(forms.name_lead);
                text(out, cells[s].text());
            }
        } else {
            out.put(forms.label_lead);
            text(out, cells[0].text());
            out.put(forms.label_tail);
            write_cell(out, cells[1], forms.first, text);
            const Cell_form& subject = row.kind == Row_kind::class_line ? forms.class_subject : forms.cohort_subject;
            for (size_t s = 2; s < cells.size(); ++s) write_cell(out, cells[s], subject, text);
        }
        out.put(forms.line_end);
        out.end_line();
    }
}

void render_by_kind(const Report& report, Report_stream& out, Kind_renderer averages, Kind_renderer cohort_list,
                    Kind_renderer class_reports, Kind_renderer roster) {
    const Kind_renderer renderers[] = {averages, cohort_list, class_reports, roster};
    const Kind_renderer renderer = renderers[static_cast<size_t>(report.kind)];
    if (renderer != nullptr) renderer(report, out);
}

size_t expected_size(const Report& report, size_t lead_cell_bytes, size_t group_cell_bytes) {
    size_t bytes = 4096;
    for (const Table& table : report.tables)
        bytes += table.row_count * (table.page_count * static_cast<size_t>(table.lead) * lead_cell_bytes +
                                    static_cast<size_t>(table.group_count * table.group_width) * group_cell_bytes);
    return bytes;
}

}  // namespace kotena
