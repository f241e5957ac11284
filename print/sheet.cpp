/*
 * Works out the printed area of a paper and where a sheet's number stands in it, both in points
 * from the paper's top left corner.
 */
#include "print/sheet.h"

namespace kotena {

Sheet_box sheet_box(Paper paper) {
    Sheet_box box;
    switch (paper) {
        case Paper::b4:
            box.paper_width = 1032, box.paper_height = 729;
            break;
        case Paper::a4:
            box.paper_width = 842, box.paper_height = 595;
            break;
        case Paper::a3:
            box.paper_width = 1191, box.paper_height = 842;
            break;
    }
    box.left = box.top = SHEET_MARGIN_POINTS;
    // The margin comes off both sides: A4 keeps 842 - 58 = 784 by 595 - 58 = 537 points.
    box.width = box.paper_width - 2 * SHEET_MARGIN_POINTS;
    box.height = box.paper_height - 2 * SHEET_MARGIN_POINTS;
    return box;
}

// `n` counts from 0: n = 0 of 3 reads "1 / 3". Widths and metrics come in ems, hence the factor
// FOOT_POINTS.
Placed_text sheet_foot(Text_measure& measure, const Sheet_box& box, int n, int count) {
    std::string foot = std::to_string(n + 1) + " / " + std::to_string(count);
    const double width = measure.width(Cell_font::mincho, foot) * FOOT_POINTS;
    const Font_metrics metrics = measure.metrics(Cell_font::mincho);
    // Its descent rests on the bottom edge.
    const double height = metrics.ascent + metrics.descent;
    return {std::move(foot),
            Cell_font::mincho,
            FOOT_POINTS,
            box.left + (box.width - width) / 2,
            box.top + (box.height - (height - metrics.ascent) * FOOT_POINTS),
            width};
}

}  // namespace kotena
