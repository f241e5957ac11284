// What every window of the program expects of the application: Japanese
// fonts under the names the forms use, and Japanese standard dialogs.
#pragma once

class QApplication;

namespace kotena {

// Maps the form fonts ("ＭＳ Ｐゴシック", "ＭＳ 明朝", ...) to the IPA fonts.
void install_japanese_fonts();

// Loads Qt's own Japanese translation (file dialogs, box buttons) whatever
// the system locale. Returns false when it is not installed.
bool install_japanese_translation(QApplication& app);

}  // namespace kotena
