/*
 * Decodes the manual's UTF-8 source into lines for the viewer, and builds the whole text from
 * those same lines.
 */
#include "ui/manual_text.h"

#include <QStringList>

#include "ui/manual_source.h"

namespace kotena {

std::vector<Manual_line> manual_lines() {
    std::vector<Manual_line> lines;
    for (const Manual_source_line& line : manual_source_lines()) {
        const QString lead = QString::fromUtf8(line.lead.data(), static_cast<qsizetype>(line.lead.size()));
        const QString text = QString::fromUtf8(line.text.data(), static_cast<qsizetype>(line.text.size()));
        // The lead is measured after decoding, in UTF-16 units, so it is an offset into the joined
        // text.
        lines.push_back({lead + text, line.wraps, lead.size()});
    }
    return lines;
}

QString manual_text() {
    QStringList text;
    for (const Manual_line& line : manual_lines()) text << line.text;
    return text.join(QChar(u'\n'));
}

}  // namespace kotena
