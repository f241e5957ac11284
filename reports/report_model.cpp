#include "reports/report_model.h"

#include <cassert>

#include "data/rounding.h"
#include "platform/cp932.h"

namespace kotena {

double shown_value(const Cell& cell) {
    return cell.kind() == Cell_kind::average1 ? round1(cell.value()) : cell.value();
}

Page_cells page_cells(const Report& report, const Table& table, const Row& row, const Page& page) {
    // Every row of a table holds its lead cells and a group for each of its
    // groups, and a page shows some of them.
    assert(row.cell_count == static_cast<uint32_t>(table.lead + table.group_count * table.group_width));
    assert(page.first >= 0 && page.first <= page.last + 1 && page.last < table.group_count);
    assert(row.first_cell + row.cell_count <= report.cells.size());
    const Cell* cells = report.cells.data() + row.first_cell;
    const Cell* groups = cells + table.lead;
    return {{cells, groups},
            {groups + static_cast<ptrdiff_t>(page.first) * table.group_width,
             groups + static_cast<ptrdiff_t>(page.last + 1) * table.group_width}};
}

Report report_head(Report_kind kind, const Score_store& store, Cohort_mode mode) {
    Report report;
    report.kind = kind;
    report.mode = mode;
    report.cohort_word = mode == Cohort_mode::grade ? SJ("学年") : SJ("類型");
    report.max_class_size = store.max_class_size;
    report.classes_per_page = store.settings.classes_per_page;
    report.subjects_per_page = store.settings.subjects_per_page;
    return report;
}

}  // namespace kotena
