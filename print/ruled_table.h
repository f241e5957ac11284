// A small table with a rule around every cell, placed where a layout puts
// it and at the size it chooses: the figures of 成績分析 and the table of a
// slip. Unlike Page_layout, it never splits and never chooses a size; the
// layouts around it do.
#pragma once

#include <string>
#include <vector>

#include "print/sheet.h"
#include "print/text_measure.h"

namespace kotena {

struct Table_cell {
    std::string text;  // UTF-8
    Cell_align align = Cell_align::center;
    Cell_font font = Cell_font::mincho;
};

using Table_row = std::vector<Table_cell>;

// Clear of the rules on either side of a cell's text, in ems of the text.
constexpr double TABLE_PAD_X = 0.25;

class Ruled_table {
public:
    // Measures every cell once; rows shorter than the longest leave their
    // last columns blank.
    Ruled_table(std::vector<Table_row> rows, Text_measure& measure);

    int column_count() const { return static_cast<int>(text_ems_.size()); }
    int row_count() const { return static_cast<int>(rows_.size()); }
    // The widest text of column c in ems, padding included.
    double column_ems(int c) const { return text_ems_[static_cast<size_t>(c)] + 2 * TABLE_PAD_X; }
    // The natural width, every column as wide as its widest text, in ems.
    double width_ems() const;
    // The height of a row in ems.
    double row_ems() const { return row_ems_; }
    double height_ems() const { return row_ems_ * row_count(); }

    // Places the table with its top left corner at (x, y) in points from the
    // paper's corner, its text at `size` points, column c `widths[c]` points
    // wide (at least column_ems(c) * size, so that no text meets a rule).
    // Returns the bottom edge.
    double place(Sheet& sheet, double x, double y, double size, const std::vector<double>& widths) const;
    // The same with every column at its natural width.
    double place(Sheet& sheet, double x, double y, double size) const;

private:
    std::vector<Table_row> rows_;
    std::vector<std::vector<double>> widths_;  // per cell, its text in ems
    std::vector<double> text_ems_;             // per column, its widest text
    double ascent_ = 0, row_ems_ = 0;
};

}  // namespace kotena
