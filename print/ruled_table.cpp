/*
 * Measures a table's texts once, in ems, and later lays the table out as rules and texts at the
 * size a caller asks for. The constructor keeps the width of each cell's text, the widest text of
 * each column and one row height; placing only multiplies these by the size, so one table can be
 * placed repeatedly without measuring again. What is placed is appended to the sheet, after
 * whatever it already holds.
 */
#include "print/ruled_table.h"

#include <algorithm>

namespace kotena {

namespace {

// Above and below a row's text, in ems, as in the reports' tables.
constexpr double PAD_Y = 0.15;

}  // namespace

Ruled_table::Ruled_table(std::vector<Table_row> rows, Text_measure& measure) : rows_(std::move(rows)) {
    double height = 0;
    // Both fonts count, whichever the cells use, so that all rows share one height and one
    // baseline.
    for (Cell_font font : {Cell_font::mincho, Cell_font::gothic}) {
        const Font_metrics metrics = measure.metrics(font);
        ascent_ = std::max(ascent_, metrics.ascent);
        height = std::max(height, metrics.ascent + metrics.descent);
    }
    row_ems_ = height + 2 * PAD_Y;
    for (const Table_row& row : rows_) {
        // A new column starts at 0, so one with only empty texts is just its padding wide: 0.5 em.
        if (row.size() > text_ems_.size()) text_ems_.resize(row.size(), 0.0);
        std::vector<double>& widths = widths_.emplace_back();
        for (size_t c = 0; c < row.size(); ++c) {
            // An empty text still gets its entry: place reads widths_ by the same row and column
            // as rows_.
            widths.push_back(row[c].text.empty() ? 0.0 : measure.width(row[c].font, row[c].text));
            text_ems_[c] = std::max(text_ems_[c], widths.back());
        }
    }
}

double Ruled_table::width_ems() const {
    double ems = 0;
    for (int c = 0; c < column_count(); ++c) ems += column_ems(c);
    return ems;
}

double Ruled_table::place(Sheet& sheet, double x, double y, double size) const {
    std::vector<double> widths;
    for (int c = 0; c < column_count(); ++c) widths.push_back(column_ems(c) * size);
    return place(sheet, x, y, size, widths);
}

// `widths` needs an entry for every column, as it is indexed unchecked.
double Ruled_table::place(Sheet& sheet, double x, double y, double size, const std::vector<double>& widths) const {
    const double row = row_ems_ * size;
    const double pad = TABLE_PAD_X * size;
    const double bottom = y + row * row_count();
    double right = x;
    for (size_t c = 0; c < text_ems_.size(); ++c) right += widths[c];
    // One rule more than there are rows, each across the full width even where a row is short.
    for (int r = 0; r <= row_count(); ++r) sheet.rules.push_back({x, y + r * row, right, y + r * row});
    double left = x;
    sheet.rules.push_back({left, y, left, bottom});
    for (size_t c = 0; c < text_ems_.size(); ++c) {
        left += widths[c];
        sheet.rules.push_back({left, y, left, bottom});
    }
    for (size_t r = 0; r < rows_.size(); ++r) {
        const double baseline = y + r * row + (PAD_Y + ascent_) * size;
        double cell_left = x;
        for (size_t c = 0; c < rows_[r].size(); ++c) {
            const Table_cell& cell = rows_[r][c];
            const double width = widths_[r][c] * size;
            double at = cell_left + pad;
            // In a column 40 points wide at size 10, with a pad of 2.5, a text of 20 points starts
            // 2.5 from the left rule when left-aligned, 17.5 when right-aligned and 10 when
            // centred.
            if (cell.align == Cell_align::right)
                at = cell_left + widths[c] - pad - width;
            else if (cell.align == Cell_align::center)
                at = cell_left + (widths[c] - width) / 2;
            if (!cell.text.empty()) sheet.texts.push_back({cell.text, cell.font, size, at, baseline, width});
            cell_left += widths[c];
        }
    }
    return bottom;
}

}  // namespace kotena
