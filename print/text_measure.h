// How the page layout learns the size of text. Each surface measures with
// the fonts it draws with, so that what is measured is what is drawn and no
// text stands outside its cell.
#pragma once

#include <string_view>

#include "print/print_document.h"

namespace kotena {

// In ems of the text: the distance from the baseline up and down, both positive.
struct Font_metrics {
    double ascent = 0;
    double descent = 0;
};

class Text_measure {
public:
    virtual ~Text_measure() = default;
    virtual Font_metrics metrics(Cell_font font) = 0;
    // The advance of `text` (UTF-8) in ems, which is its width in points
    // when set at 1 pt: glyph advances grow linearly with the size.
    virtual double width(Cell_font font, std::string_view text) = 0;
};

}  // namespace kotena
