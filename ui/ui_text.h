// CP932 bytes of the store and the files <-> QString of the widgets.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

namespace kotena {

QString from_cp932(std::string_view bytes);

// The CP932 bytes of a widget's text, or nothing when a character has no
// CP932 form.
std::optional<std::string> to_cp932(const QString& text);

// One line of a text file as one line of a text control: decoded from the
// file's encoding, and a CR inside the line shown as U+240D (␍), which CP932
// cannot hold, so that the control does not break the line there.
QString line_to_display(std::string_view bytes, Text_encoding encoding = Text_encoding::shift_jis);

// The bytes of a displayed line in the file's encoding, ␍ turned back into
// CR; nothing when a character has no CP932 form in a Shift-JIS file.
std::optional<std::string> line_from_display(const QString& text, Text_encoding encoding = Text_encoding::shift_jis);

// The local 8-bit file name of a QString path (UTF-8 on Linux).
std::string local_path(const QString& path);

}  // namespace kotena
