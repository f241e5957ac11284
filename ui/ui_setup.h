// What every window of the program expects of the application: Japanese
// fonts under the names the forms use, and Japanese standard dialogs.
#pragma once

class QApplication;
class QFont;
class QString;

namespace kotena {

// Maps the form fonts ("ＭＳ Ｐゴシック", "ＭＳ 明朝", ...) to the IPA fonts.
void install_japanese_fonts();

// A font of the forms by the name they give it ("ＭＳ Ｐゴシック", ...): the
// first family that name stands for that the system has, asked for directly.
// Asked for by the name itself, Qt would first search every installed font
// for it, which costs the window's start several milliseconds a name.
QFont form_family(const QString& family);

// A font of the forms: one of the names above, its size in pixels.
QFont form_font(const QString& family, int pixel_size, bool bold = false);

// The same with its size in points.
QFont form_font_points(const QString& family, int point_size, bool bold = false);

// Loads Qt's own Japanese translation (file dialogs, box buttons) whatever
// the system locale. Returns false when it is not installed.
bool install_japanese_translation(QApplication& app);

}  // namespace kotena
