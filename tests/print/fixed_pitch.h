// A text measure of round figures for the layouts' own tests, so that every
// place on a sheet can be worked out by hand.
#pragma once

#include <string_view>

#include "print/text_measure.h"

namespace kotena::test {

// Half-width characters 0.5 em, every other character 1 em (as in the IPA
// fonts); 0.8 em above the baseline and 0.2 em below, so a line is 1 em.
class Fixed_pitch : public Text_measure {
public:
    Font_metrics metrics(Cell_font) override { return {0.8, 0.2}; }
    double width(Cell_font, std::string_view text) override {
        double ems = 0;
        for (unsigned char c : text) {
            if (c < 0x80)
                ems += 0.5;
            else if (c >= 0xC0)
                ems += 1.0;  // the first byte of a character; the others count nothing
        }
        return ems;
    }
};

}  // namespace kotena::test
