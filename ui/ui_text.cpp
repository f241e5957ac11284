/*
 * Converts between the bytes of files and the text of widgets, with UTF-8 as the step between
 * CP932 and QString.
 */
#include "ui/ui_text.h"

#include <QFile>

#include "platform/cp932.h"

namespace kotena {

QString from_cp932(std::string_view bytes) { return QString::fromStdString(cp932_to_utf8(bytes)); }

std::optional<std::string> to_cp932(const QString& text) { return utf8_to_cp932(text.toStdString()); }

namespace {
constexpr char16_t shown_cr = u'\u240D';
}

QString line_to_display(std::string_view bytes, Text_encoding encoding) {
    QString text = encoding == Text_encoding::shift_jis
                       ? from_cp932(bytes)
                       : QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QChar(u'\r'), QChar(shown_cr));
    return text;
}

std::optional<std::string> line_from_display(const QString& text, Text_encoding encoding) {
    QString bytes_text = text;
    // Has to come before the encoding: CP932 has no form for the symbol, so a line still holding
    // it would give nothing.
    bytes_text.replace(QChar(shown_cr), QChar(u'\r'));
    // Only the Shift-JIS branch can give nothing.
    if (encoding != Text_encoding::shift_jis) return bytes_text.toStdString();
    return to_cp932(bytes_text);
}

std::string local_path(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace kotena
