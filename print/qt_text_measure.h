// Text measured with the IPA fonts as Qt draws them: the advances of an
// unhinted font, which grow linearly with its size, so one measure at a
// large size serves every size. The sheet painter draws with the same
// glyphs and advances, so text stands exactly where it was measured.
#pragma once

#include <QList>
#include <QRawFont>
#include <array>
#include <string>
#include <unordered_map>

#include "print/text_measure.h"

namespace kotena {

// The glyphs of a text and where each starts, in ems from the text's start.
struct Shaped_text {
    QList<quint32> glyphs;
    QList<qreal> offsets;
    double width = 0;  // in ems
};

// Needs a QGuiApplication (fonts). Each text is shaped once.
class Qt_text_measure : public Text_measure {
public:
    Qt_text_measure();

    Font_metrics metrics(Cell_font font) override;
    double width(Cell_font font, std::string_view text) override;

    const Shaped_text& shape(Cell_font font, std::string_view text);
    // The font at its measuring size; a copy at another pixel size draws.
    const QRawFont& raw_font(Cell_font font) const { return fonts_[static_cast<size_t>(font)].raw; }

private:
    struct Font {
        QRawFont raw;
        Font_metrics metrics;
        std::unordered_map<std::string, Shaped_text> shaped;
    };
    std::array<Font, 2> fonts_;
};

}  // namespace kotena
