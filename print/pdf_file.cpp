/*
 * Paints a printable into memory: a PDF writer writes through a buffer into a byte array, which is
 * returned as a string.
 */
#include "print/pdf_file.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "print/sheet_painter.h"

namespace kotena {

std::string pdf_file(const Printable& document, Paper paper, const QString& title) {
    QByteArray bytes;
    bytes.reserve(1 << 20);
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(sheet_layout(paper));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("コテナ"));
        QPainter painter(&writer);
        paint_document(painter, writer, document);
    }
    // Reached only after the inner scope has destroyed the painter, which completes the PDF in
    // `bytes`.
    return bytes.toStdString();
}

}  // namespace kotena
