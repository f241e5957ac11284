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
    box.width = box.paper_width - 2 * SHEET_MARGIN_POINTS;
    box.height = box.paper_height - 2 * SHEET_MARGIN_POINTS;
    return box;
}

}  // namespace kotena
