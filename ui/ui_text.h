// CP932 bytes of the store and the files <-> QString of the widgets.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace kotena {

QString from_cp932(std::string_view bytes);

// The CP932 bytes of a widget's text, or nothing when a character has no
// CP932 form.
std::optional<std::string> to_cp932(const QString& text);

// The local 8-bit file name of a QString path (UTF-8 on Linux).
std::string local_path(const QString& path);

}  // namespace kotena
