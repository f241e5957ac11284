// A laid-out sheet as SVG, the browser edition's surface: what the page
// shows and prints. Qt's sheet painter draws the same sheets on the desktop.
#pragma once

#include <string>

#include "print/sheet.h"

namespace kotena {

// One standalone <svg> element of the whole paper of `box`: its width and
// height in pt, its user units points (the sheet's own), white paper under
// the boxes, rules and texts of `sheet`, in as few elements as they can be
// drawn with (a path for each gray and each kind of rule, a text element for
// each line of texts of one font and size on one baseline). Each text starts
// where it was placed and is as wide as it was measured with the fonts the
// layout measures for; with another font a line keeps its ends, and a text
// that stands alone is stretched or squeezed to its width, so that no font
// the browser picks can take a line out of its table. Text is UTF-8; a byte
// that is not UTF-8 shows as U+FFFD and a control character as a space,
// since XML can hold neither.
std::string svg_sheet(const Sheet& sheet, const Sheet_box& box);

// `x` in points rounded to a hundredth, without trailing zeros ("12.5",
// "-0.25", "3"): finer than any printer's dots, and independent of the locale.
std::string svg_number(double x);

// `text` (UTF-8) as the content of an XML element, as svg_sheet writes it.
std::string svg_text(std::string_view text);

}  // namespace kotena
