// Text measured as the fixed-pitch Japanese fonts set it, without loading a
// font: the IPA fonts (and MS Mincho and MS Gothic on Windows) give every
// half-width character (ASCII, half-width katakana) half an em and every
// other character a whole one. The browser edition lays out with it, since a
// page cannot read a font's advances before it is drawn; its SVG stretches
// each text to the width measured here, whatever font the browser finds.
#pragma once

#include "print/text_measure.h"

namespace kotena {

class Fixed_pitch_measure : public Text_measure {
public:
    // The IPA fonts' ascent and descent, as Qt's measure reads them, so that
    // a sheet laid out here is the desktop's sheet.
    Font_metrics metrics(Cell_font font) override;
    double width(Cell_font font, std::string_view text) override;
};

}  // namespace kotena
