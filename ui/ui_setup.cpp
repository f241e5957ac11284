/*
 * Sets up the fonts and the translation that Japanese windows need. The substitutions registered
 * first are the table form_family later searches, so install_japanese_fonts has to run before any
 * form font is made.
 */
#include "ui/ui_setup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kotena {

void install_japanese_fonts() {
    // The order is the preference: the proportional face first, the fixed-pitch one as a fallback.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"),
                               {QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), {QStringLiteral("IPAMincho")});
}

QFont form_family(const QString& family) {
    // The first of the families it stands for that the system has.
    for (const QString& substitute : QFont::substitutes(family))
        if (QFontDatabase::hasFamily(substitute)) return QFont(substitute);
    // Reached when no substitute is registered or installed; Qt then picks a match for the name
    // itself.
    return QFont(family);
}

QFont form_font(const QString& family, int pixel_size, bool bold) {
    QFont font = form_family(family);
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    return font;
}

QFont form_font_points(const QString& family, int point_size, bool bold) {
    QFont font = form_family(family);
    font.setPointSize(point_size);
    font.setBold(bold);
    return font;
}

bool install_japanese_translation(QApplication& app) {
    // Owned by the application, which outlives every window.
    auto* translator = new QTranslator(&app);
    // Qt tries the name with the full locale first, qtbase_ja_JP, then shorter ones such as
    // qtbase_ja.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

}  // namespace kotena
