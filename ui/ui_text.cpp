#include "ui/ui_text.h"

#include <QFile>

#include "platform/cp932.h"

namespace kotena {

QString from_cp932(std::string_view bytes) { return QString::fromStdString(cp932_to_utf8(bytes)); }

std::optional<std::string> to_cp932(const QString& text) { return utf8_to_cp932(text.toStdString()); }

std::string local_path(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace kotena
