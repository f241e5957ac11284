#include "print/fixed_pitch_measure.h"

#include "platform/text_encoding.h"

namespace kotena {

Font_metrics Fixed_pitch_measure::metrics(Cell_font font) {
    // The fonts' 1802, 455 and 401 units of 2048 per em, in the 1/64 pixel
    // steps Qt reads them in at its measuring size of 1000 pixels.
    constexpr double ascent = 56313.0 / 64 / 1000;
    constexpr double mincho_descent = 14219.0 / 64 / 1000;
    constexpr double gothic_descent = 12531.0 / 64 / 1000;
    return {ascent, font == Cell_font::mincho ? mincho_descent : gothic_descent};
}

double Fixed_pitch_measure::width(Cell_font, std::string_view text) {
    double ems = 0;
    while (!text.empty()) {
        const Utf8_char c = decode_utf8(text);
        const bool half = c.well_formed && (c.code_point < 0x80 || (c.code_point >= 0xFF61 && c.code_point <= 0xFF9F));
        ems += half ? 0.5 : 1.0;
        text.remove_prefix(c.length);
    }
    return ems;
}

}  // namespace kotena
