// A sheet as every surface draws it (a QPainter on the desktop, SVG in the
// browser): runs of text, lines and filled boxes, each in points from the
// paper's top left corner. Layouts make sheets; surfaces only draw them.
#pragma once

#include <string>
#include <vector>

#include "print/paper.h"
#include "print/print_document.h"
#include "print/text_measure.h"

namespace kotena {

// On every side of a sheet: clear of the edge that printers cannot reach.
// A little over 10 mm, in the whole points that PDF pages are laid out in.
constexpr double SHEET_MARGIN_POINTS = 29.0;
// The width of a table's rules.
constexpr double RULE_POINTS = 0.5;

// A paper and the part of it that is printed on, in points from its top left corner.
struct Sheet_box {
    double paper_width = 0, paper_height = 0;
    double left = 0, top = 0, width = 0, height = 0;
};

// The paper in landscape, in the whole points that PDF pages are laid out
// in, with the sheet margins.
Sheet_box sheet_box(Paper paper);

// A run of text.
struct Placed_text {
    std::string text;  // UTF-8
    Cell_font font = Cell_font::mincho;
    double size = 0;      // the text's size
    double x = 0;         // where it starts
    double baseline = 0;  // where it stands
    double width = 0;     // as measured
};

// A straight line from (x1, y1) to (x2, y2), with square ends. A dashed
// line marks where to cut.
struct Rule {
    double x1, y1, x2, y2;
    double width = RULE_POINTS;
    bool dashed = false;
};

// A filled rectangle, such as a chart's bar: gray 0 is black, 1 white.
struct Placed_box {
    double x = 0, y = 0, width = 0, height = 0;
    double gray = 0;
};

// Drawn in this order: boxes, then rules, then texts on top.
struct Sheet {
    std::vector<Placed_box> boxes;
    std::vector<Rule> rules;
    std::vector<Placed_text> texts;
};

// The sheet's number, "n / N", stands at the foot of every sheet in this
// size, in a band of twice its size kept free at the bottom of the printed
// area.
constexpr double FOOT_POINTS = 9.0;
constexpr double FOOT_BAND_POINTS = 2 * FOOT_POINTS;

// "n+1 / count", centred on the printed area's bottom edge.
Placed_text sheet_foot(Text_measure& measure, const Sheet_box& box, int n, int count);

}  // namespace kotena
