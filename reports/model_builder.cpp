/*
 * Builds a report's model as flat, growing lists of cells, rows, pages and tables, in which a
 * table or row finds its parts by a first index and a count. A caller begins a table, then begins,
 * fills and ends each row, and ends the table last. The end calls work on the newest entry and get
 * its count from how far the list below has grown. The free functions decide what a student's
 * average and rank columns show.
 */
#include "reports/model_builder.h"

#include "platform/cp932.h"
#include "reports/class_label.h"

namespace kotena {

// The rank is tested first, so the status matters only for an unranked student, and any status
// other than 1 counts as no score.
Standing standing_of(const Kojin_data& student) {
    if (student.class_rank != UNRANKED) return Standing::ranked;
    return student.status == 1 ? Standing::some_absent : Standing::no_score;
}

Cell_kind unranked_mark(Standing standing) {
    return standing == Standing::some_absent ? Cell_kind::some_absent : Cell_kind::no_score;
}

Standing_cells standing_cells(const Kojin_data& student, Cell_kind average_kind, const Rank_marks& marks) {
    switch (standing_of(student)) {
        case Standing::ranked:
            return {Cell::of_value(student.average, average_kind),
                    Cell::of_integer(student.class_rank, Cell_kind::rank),
                    Cell::of_integer(student.cohort_rank, Cell_kind::rank)};
        case Standing::some_absent:
            // The kept average is still shown as a value here, although both ranks become marks.
            return {Cell::of_value(student.average_kept, average_kind),
                    Cell::of_mark(Cell_kind::some_absent, marks.class_rank),
                    Cell::of_mark(Cell_kind::some_absent, marks.cohort_rank)};
        case Standing::no_score:
            break;
    }
    return {Cell::of_mark(Cell_kind::no_score, marks.average), Cell::of_mark(Cell_kind::no_score, marks.class_rank),
            Cell::of_mark(Cell_kind::no_score, marks.cohort_rank)};
}

int attendance_student(const Score_store& store, int k, int r) {
    const Kumi_data& c = store.classes[static_cast<size_t>(k)];
    // If the class starts at index 41, r = 3 gives 43. The 0 for an r out of range also tells a
    // caller counting upwards that the class has ended. k is not checked and must be a valid class
    // index.
    return r >= 1 && r <= c.size && r <= MAX_CLASS_SIZE ? store.class_first[static_cast<size_t>(k)] + r - 1 : 0;
}

Model_builder::Model_builder(Report& report, const Score_store& store, size_t cells, size_t rows) : report_(report) {
    report_.cells.reserve(cells);
    report_.rows.reserve(rows);
    // Every label is made before any cell points into the texts, and the
    // room is reserved, so the texts never move.
    const std::string& row_tail = SJ("　組");
    std::string labels[MAX_CLASSES + 2];
    size_t room = 0;
    for (int k = 1; k <= store.class_count && k <= MAX_CLASSES; ++k) {
        labels[k] = class_label(int64_t{store.class_base} + k);
        // The label is stored twice, once alone and once with the tail behind it.
        room += 2 * labels[k].size() + row_tail.size();
    }
    report_.texts.reserve(room);
    for (int k = 1; k <= store.class_count && k <= MAX_CLASSES; ++k) {
        const size_t at = report_.texts.size();
        report_.texts.insert(report_.texts.end(), labels[k].begin(), labels[k].end());
        labels_[k] = std::string_view(report_.texts.data() + at, labels[k].size());
        const size_t row_at = report_.texts.size();
        report_.texts.insert(report_.texts.end(), labels[k].begin(), labels[k].end());
        report_.texts.insert(report_.texts.end(), row_tail.begin(), row_tail.end());
        row_labels_[k] = std::string_view(report_.texts.data() + row_at, labels[k].size() + row_tail.size());
    }
}

void Model_builder::begin_table(Table_kind kind, int class_index, const Title& title, int lead, int group_width,
                                int group_count, int per_page, std::string_view note) {
    Table table{};
    table.kind = kind;
    table.class_index = class_index;
    table.title = title;
    table.lead = lead;
    table.group_width = group_width;
    table.group_count = group_count;
    table.note = note;
    // Both starts are taken before anything of this table is added, so the counts can later be had
    // by subtraction.
    table.first_row = static_cast<uint32_t>(report_.rows.size());
    table.first_page = static_cast<uint32_t>(report_.pages.size());
    if (per_page <= 0) {
        report_.pages.push_back({0, group_count - 1, 1, true});
    } else {
        // Seven groups by three give the full pages 0..2 and 3..5, then 6..6 as page 3, not full.
        // No groups give no page at all.
        const int full = group_count / per_page;
        const int rest = group_count % per_page;
        for (int p = 0; p < full; ++p) report_.pages.push_back({p * per_page, (p + 1) * per_page - 1, p + 1, true});
        if (rest > 0) report_.pages.push_back({full * per_page, group_count - 1, full + 1, false});
    }
    table.page_count = static_cast<uint32_t>(report_.pages.size()) - table.first_page;
    table.numbered = table.page_count > 1;
    report_.tables.push_back(table);
}

void Model_builder::begin_row(Row_kind kind, Summary_line line) {
    // The cell count stays 0 until end_row, which needs first_cell as set here.
    report_.rows.push_back({kind, line, static_cast<uint32_t>(report_.cells.size()), 0});
}

void Model_builder::end_row() {
    Row& row = report_.rows.back();
    row.cell_count = static_cast<uint32_t>(report_.cells.size()) - row.first_cell;
}

void Model_builder::end_table() {
    Table& table = report_.tables.back();
    table.row_count = static_cast<uint32_t>(report_.rows.size()) - table.first_row;
}

}  // namespace kotena
