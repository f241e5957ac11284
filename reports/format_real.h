// How a report writes a real: the two notations of the report stream.
#pragma once

#include <cstddef>

namespace kotena {

// Room for any double in fixed notation.
constexpr size_t real_text_room = 400;

// Writes x into `text` (real_text_room bytes) in general notation (at most six
// significant digits, no trailing zeros: 58.98, 56.9, 61) or, when `fixed`,
// with two decimals (80.00); returns the length. The decimal point is always
// ".", whatever the process locale.
size_t format_real(double x, bool fixed, char* text);

}  // namespace kotena
