#include "print/fixed_pitch_measure.h"

#include <gtest/gtest.h>

namespace kotena {
namespace {

TEST(fixed_pitch_measure_test, half_width_characters_take_half_an_em_and_all_others_one) {
    const struct {
        const char* text;
        double ems;
    } cases[] = {
        {"", 0},
        {"ABC 1.5", 3.5},
        {"生徒Ａ12", 4},
        {"ｶﾞｯｺｳ", 2.5},
        {"｡ﾟ", 1},            // the first and last half-width katakana
        {"\xEF\xBD\xA0", 1},  // U+FF60 just before them is full-width
        {"①Ⅰ髙﨑～－＼", 7},
        {"\xFF", 1},  // not UTF-8: a stand-in of one em
        {"\xF0\xA0\xAE\xB7", 1},
    };
    Fixed_pitch_measure measure;
    for (const auto& c : cases)
        for (Cell_font font : {Cell_font::mincho, Cell_font::gothic})
            EXPECT_EQ(measure.width(font, c.text), c.ems) << c.text;
}

// The IPA fonts' 1802 units above the baseline and 455 (Mincho) or 401
// (Gothic) below, of 2048 per em, as read at 1000 pixels in 1/64 pixels.
TEST(fixed_pitch_measure_test, metrics_are_the_ipa_fonts) {
    Fixed_pitch_measure measure;
    EXPECT_EQ(measure.metrics(Cell_font::mincho).ascent, 879.890625 / 1000);
    EXPECT_EQ(measure.metrics(Cell_font::mincho).descent, 222.171875 / 1000);
    EXPECT_EQ(measure.metrics(Cell_font::gothic).ascent, 879.890625 / 1000);
    EXPECT_EQ(measure.metrics(Cell_font::gothic).descent, 195.796875 / 1000);
}

}  // namespace
}  // namespace kotena
