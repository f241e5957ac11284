/*
 * Measures and shapes text with one raw font per cell font, loaded in the constructor at a large
 * reference size. Metrics, widths and glyph offsets are divided by that size, so they are
 * fractions of the text size and one result serves every size. Shaped texts are cached per font,
 * and width() goes through the same cache as shape().
 */
#include "print/qt_text_measure.h"

#include <QFont>
#include <QPointF>
#include <QString>

namespace kotena {

namespace {

// Text is measured at this size and scaled.
constexpr double REFERENCE_PIXELS = 1000.0;

QRawFont load_font(Cell_font kind) {
    static const char* const families[] = {"IPAMincho", "IPAGothic"};
    static const char* const files[] = {"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
                                        "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"};
    // The enumerator's value indexes both tables, so their order must follow Cell_font.
    const int k = static_cast<int>(kind);
    const QString family = QString::fromLatin1(families[k]);
    QFont font(family);
    font.setPixelSize(static_cast<int>(REFERENCE_PIXELS));
    font.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(font);
    // Qt may answer with a substitute when a family is missing, so a valid font is not enough: its
    // name must match too.
    if (raw.isValid() && raw.familyName() == family) return raw;
    // A font configuration that does not know the family: the package's own file.
    return QRawFont(QString::fromLatin1(files[k]), REFERENCE_PIXELS, QFont::PreferNoHinting);
}

}  // namespace

Qt_text_measure::Qt_text_measure() {
    for (Cell_font kind : {Cell_font::mincho, Cell_font::gothic}) {
        Font& font = fonts_[static_cast<size_t>(kind)];
        font.raw = load_font(kind);
        font.metrics = {font.raw.ascent() / REFERENCE_PIXELS, font.raw.descent() / REFERENCE_PIXELS};
    }
}

Font_metrics Qt_text_measure::metrics(Cell_font font) { return fonts_[static_cast<size_t>(font)].metrics; }

double Qt_text_measure::width(Cell_font font, std::string_view text) { return shape(font, text).width; }

const Shaped_text& Qt_text_measure::shape(Cell_font kind, std::string_view text) {
    Font& font = fonts_[static_cast<size_t>(kind)];
    std::string key(text);
    auto found = font.shaped.find(key);
    if (found != font.shaped.end()) return found->second;
    Shaped_text shaped;
    shaped.glyphs = font.raw.glyphIndexesForString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    const QList<QPointF> advances = font.raw.advancesForGlyphIndexes(shaped.glyphs);
    shaped.offsets.reserve(advances.size());
    qreal x = 0;
    for (const QPointF& advance : advances) {
        // Each glyph starts where the advances before it end: advances of 500 and 1000 give
        // offsets 0 and 0.5 and a width of 1.5.
        shaped.offsets.push_back(x / REFERENCE_PIXELS);
        x += advance.x();
    }
    shaped.width = x / REFERENCE_PIXELS;
    return font.shaped.emplace(std::move(key), std::move(shaped)).first->second;
}

}  // namespace kotena
