// How the report models are put together: the pieces the builders of the
// averages report, the cohort list and the class reports share.
#pragma once

#include <cassert>
#include <cstring>
#include <string_view>

#include "data/score_store.h"
#include "reports/report_model.h"

namespace kotena {

// A NUL-terminated text field of the store, never read past its capacity.
template <size_t N>
std::string_view stored_text(const char (&field)[N]) {
    return std::string_view(field, ::strnlen(field, N));
}

// A stored average or deviation of 1000 or more can only be NO_DATA_AVERAGE.
inline bool is_no_data(double value) { return value >= 1000.0; }

// Where a student stands: ranked, or unranked with some absences (a kept
// average exists) or without any score.
enum class Standing { ranked, some_absent, no_score };
Standing standing_of(const Kojin_data& student);

// The mark kind that stands in for the ranks of an unranked student.
Cell_kind unranked_mark(Standing standing);

// The marks that stand in for the average and the ranks of an unranked
// student in a report's columns.
struct Rank_marks {
    std::string_view average, class_rank, cohort_rank;
};

// The average and ranks a student's line shows: the values of a ranked
// student; the kept average (some absences) or a mark (no score) and marks
// for the ranks of an unranked one. The average is of `average_kind`.
struct Standing_cells {
    Cell average, class_rank, cohort_rank;
};
Standing_cells standing_cells(const Kojin_data& student, Cell_kind average_kind, const Rank_marks& marks);

class Model_builder {
public:
    Model_builder(Report& report, const Score_store& store, size_t cells, size_t rows);

    // The class label of class k (1..class_count) and the same followed by
    // "　組", made once for the whole report.
    std::string_view label(int k) const {
        assert(k >= 1 && k <= MAX_CLASSES);
        return labels_[k];
    }
    std::string_view row_label(int k) const {
        assert(k >= 1 && k <= MAX_CLASSES);
        return row_labels_[k];
    }

    // Starts a table; its pages are those of `paging_count` groups by
    // `per_page`, or one page of all groups when per_page is 0.
    void begin_table(Table_kind kind, int class_index, const Title& title, int lead, int group_width, int group_count,
                     int per_page, std::string_view note = {});
    void begin_row(Row_kind kind, Summary_line line = Summary_line::class_average);
    // An empty cell is made in place, then given its value: a copy of a cell
    // made just before would wait for the bytes of its parts.
    void add(const Cell& cell) { report_.cells.emplace_back() = cell; }
    void add(Cell_kind kind, int count = 1) {
        for (int i = 0; i < count; ++i) add(Cell::of_kind(kind));
    }
    void add_text(std::string_view text) { add(Cell::of_text(text)); }
    void add_word(std::string_view word) { add(Cell::of_word(word)); }
    // Closes the current row and table.
    void end_row();
    void end_table();
    // Drops every table, keeping the labels and the room, for a report made
    // again table by table.
    void clear_tables() {
        report_.tables.clear();
        report_.pages.clear();
        report_.rows.clear();
        report_.cells.clear();
    }

private:
    Report& report_;
    std::string_view labels_[MAX_CLASSES + 2];
    std::string_view row_labels_[MAX_CLASSES + 2];
};

// The students of a class in attendance order (the order of the score file):
// the store index of its r-th student (1-based), 0 beyond the class size.
int attendance_student(const Score_store& store, int k, int r);

// Position u (1-based) of one of the ordered lists of class c, or 0 beyond
// the class size.
inline int listed(const Kumi_data& c, const int32_t* list, int u) {
    return u >= 1 && u <= c.size && u <= MAX_CLASS_SIZE ? list[u] : 0;
}

}  // namespace kotena
