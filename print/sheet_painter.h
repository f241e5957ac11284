// Draws the sheets of the page layout with a QPainter: into a PDF file, on a
// printer, in the print preview.
#pragma once

#include <QPageLayout>
#include <QPointF>

#include "print/printable.h"

class QPainter;
class QPagedPaintDevice;

namespace kotena {

class Qt_text_measure;

// The paper in landscape with the sheet margins: the paper and area of sheet_box(paper).
QPageLayout sheet_layout(Paper paper);

// The paper of `layout` and the part of it that is printed on, in points.
Sheet_box sheet_box(const QPageLayout& layout);

// Draws `sheet`, laid out with the measures of `fonts`, at `scale` device
// pixels a point with the paper's top left corner at `origin`.
void paint_sheet(QPainter& painter, Qt_text_measure& fonts, const Sheet& sheet, qreal scale, QPointF origin);

// Where a point of the paper goes on a paged device: its scale and the
// paper's top left corner, which lies outside the painter's area by the
// margins.
struct Device_frame {
    qreal scale;
    QPointF origin;
};
Device_frame device_frame(QPagedPaintDevice& device);

// Lays out the document on the page of `device`, whose painter is active
// and stands on an empty page, and paints every sheet, each after the first
// on a new page. Returns the number of sheets; the last one is left as the
// current page.
int paint_document(QPainter& painter, QPagedPaintDevice& device, const Printable& document);

}  // namespace kotena
