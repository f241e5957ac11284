#include "ui/ui_text.h"

#include <QFile>

#include "platform/cp932.h"

namespace kotena {

QString from_cp932(std::string_view bytes) { return QString::fromStdString(cp932_to_utf8(bytes)); }

std::optional<std::string> to_cp932(const QString& text) { return utf8_to_cp932(text.toStdString()); }

namespace {
constexpr char16_t shown_cr = u'\u240D';
}

QString line_to_display(std::string_view bytes) {
    QString text = from_cp932(bytes);
    text.replace(QChar(u'\r'), QChar(shown_cr));
    return text;
}

std::optional<std::string> line_from_display(const QString& text) {
    QString bytes_text = text;
    bytes_text.replace(QChar(shown_cr), QChar(u'\r'));
    return to_cp932(bytes_text);
}

std::string local_path(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace kotena
