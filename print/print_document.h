// What the page layout lays out: pages of titled, ruled tables whose cells
// hold finished text. It knows nothing of reports; an adapter fills it from a
// report model, and the layout fits it to whatever paper it is given.
//
// Text is UTF-8: every surface that draws it (Qt, the browser's SVG) takes
// Unicode, the program's own words are UTF-8 literals, and a report's CP932
// text is converted once, where the document is made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kotena {

enum class Cell_align : uint8_t { left, center, right };
enum class Cell_font : uint8_t { mincho, gothic };

struct Print_cell {
    std::string text;
    int span = 1;  // columns covered; never across the lead or a group boundary
    Cell_align align = Cell_align::center;
    Cell_font font = Cell_font::mincho;
};

using Print_row = std::vector<Print_cell>;

// Every row covers every column. When a table does not fit its sheet even at
// the smallest text, it is cut between groups of columns (each part repeats
// the lead columns) and between body rows (each part repeats the header rows).
struct Print_table {
    std::vector<bool> rule_after;  // per column: a vertical rule on its right
    int lead = 0;                  // columns shown on every part of a split table
    int group_width = 0;           // columns per group after the lead; 0: the rest is one group
    int header_rows = 0;           // rows shown on every part of a split table
    std::vector<Print_row> rows;

    int column_count() const { return static_cast<int>(rule_after.size()); }
};

struct Print_block {
    std::string title;  // one line above the table
    // Where the title of a part after the first is marked 「（続き）」: after
    // the page number, inside a closing bracket; npos for the title's end.
    std::string::size_type continued_at = std::string::npos;
    Print_table table;
    std::string note;  // one line under the table; empty for none
};

// The blocks that belong on one sheet, as the report pages them. A page that
// does not fit on one sheet goes on several.
struct Print_page {
    std::vector<Print_block> blocks;
};

struct Print_document {
    std::vector<Print_page> pages;
};

}  // namespace kotena
