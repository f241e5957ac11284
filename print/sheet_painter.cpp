/*
 * Draws laid-out sheets with a QPainter, turning points into device pixels. paint_document runs
 * the whole job: it has the document laid out for the printed area of the device, then paints
 * sheet after sheet, each on its own page. One Qt_text_measure serves both steps, so the texts are
 * drawn with the very advances they were laid out with.
 */
#include "print/sheet_painter.h"

#include <QColor>
#include <QGlyphRun>
#include <QLineF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QRectF>
#include <algorithm>
#include <vector>

#include "print/qt_text_measure.h"

namespace kotena {

namespace {

// The glyphs of one sheet, gathered per font and size and drawn as a few
// glyph runs: far cheaper on a PDF than one text item per cell.
class Glyph_sheet {
public:
    // Offsets are in ems, so they are multiplied by the pixel size. Positions are absolute on the
    // device, which lets texts from anywhere on the sheet share a run; glyphs and positions must
    // stay paired index by index.
    void add(Cell_font kind, qreal pixels, const Shaped_text& text, QPointF origin) {
        Run& run = run_for(kind, pixels);
        run.glyphs += text.glyphs;
        for (qreal offset : text.offsets) run.positions.push_back(QPointF(origin.x() + offset * pixels, origin.y()));
    }

    void draw(QPainter& painter, const Qt_text_measure& fonts) {
        for (Run& run : runs_) {
            if (run.glyphs.isEmpty()) continue;
            // Only this copy is resized; the measuring font keeps its size.
            QRawFont font = fonts.raw_font(run.kind);
            font.setPixelSize(run.pixels);
            QGlyphRun glyphs;
            glyphs.setRawFont(font);
            glyphs.setGlyphIndexes(run.glyphs);
            glyphs.setPositions(run.positions);
            painter.drawGlyphRun(QPointF(0, 0), glyphs);
        }
    }

private:
    struct Run {
        Cell_font kind;
        qreal pixels;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    // The reference holds only until the next new run, since push_back may move the runs.
    Run& run_for(Cell_font kind, qreal pixels) {
        for (Run& run : runs_)
            if (run.kind == kind && run.pixels == pixels) return run;
        runs_.push_back({kind, pixels, {}, {}});
        return runs_.back();
    }
    std::vector<Run> runs_;
};

}  // namespace

QPageLayout sheet_layout(Paper paper) {
    QPageSize::PageSizeId id = QPageSize::JisB4;
    switch (paper) {
        case Paper::b4:
            id = QPageSize::JisB4;
            break;
        case Paper::a4:
            id = QPageSize::A4;
            break;
        case Paper::a3:
            id = QPageSize::A3;
            break;
    }
    const QMarginsF margins(SHEET_MARGIN_POINTS, SHEET_MARGIN_POINTS, SHEET_MARGIN_POINTS, SHEET_MARGIN_POINTS);
    return QPageLayout(QPageSize(id), QPageLayout::Landscape, margins, QPageLayout::Point);
}

// Read from the layout itself, so the paper and margins set there are the ones used.
Sheet_box sheet_box(const QPageLayout& layout) {
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QRectF area = layout.paintRect(QPageLayout::Point);
    return {paper.width(), paper.height(), area.left(), area.top(), area.width(), area.height()};
}

void paint_sheet(QPainter& painter, Qt_text_measure& fonts, const Sheet& sheet, qreal scale, QPointF origin) {
    const auto at = [&](double x, double y) { return QPointF(origin.x() + x * scale, origin.y() + y * scale); };

    painter.setPen(Qt::NoPen);
    for (const Placed_box& box : sheet.boxes) {
        // Gray 0.5 becomes level 128; values outside 0..1 are cut to black or white.
        const int level = qBound(0, qRound(box.gray * 255), 255);
        painter.setBrush(QColor(level, level, level));
        painter.drawRect(QRectF(at(box.x, box.y), at(box.x + box.width, box.y + box.height)));
    }
    painter.setBrush(Qt::NoBrush);

    // A table's rules are all alike: drawn as one call per kind of line.
    std::vector<const Rule*> kinds;
    // The first rule of each width and dash setting stands for its kind. The pointers stay valid
    // because the sheet does not change here.
    for (const Rule& rule : sheet.rules) {
        const auto same = [&](const Rule* k) { return k->width == rule.width && k->dashed == rule.dashed; };
        if (std::none_of(kinds.begin(), kinds.end(), same)) kinds.push_back(&rule);
    }
    for (const Rule* kind : kinds) {
        QList<QLineF> lines;
        for (const Rule& rule : sheet.rules)
            if (rule.width == kind->width && rule.dashed == kind->dashed)
                lines.push_back(QLineF(at(rule.x1, rule.y1), at(rule.x2, rule.y2)));
        QPen pen(Qt::black);
        pen.setWidthF(kind->width * scale);
        // Square caps reach half a line width past the ends, which fills the corners where rules
        // meet; on dashes they would eat into the gaps.
        pen.setCapStyle(kind->dashed ? Qt::FlatCap : Qt::SquareCap);
        if (kind->dashed) pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.drawLines(lines);
    }

    Glyph_sheet glyphs;
    for (const Placed_text& text : sheet.texts)
        glyphs.add(text.font, text.size * scale, fonts.shape(text.font, text.text),
                   QPointF(origin.x() + text.x * scale, origin.y() + text.baseline * scale));
    glyphs.draw(painter, fonts);
}

// Sheets measure from the paper's corner, but a painter that starts at the printed area's corner
// needs them shifted back by the margins. At 144 dpi the scale is 2, and a margin of 29 points
// gives an origin of -58.
Device_frame device_frame(QPagedPaintDevice& device) {
    const Sheet_box box = sheet_box(device.pageLayout());
    const qreal scale = device.logicalDpiY() / 72.0;
    return {scale, QPointF(-box.left * scale, -box.top * scale)};
}

// The device's page layout must be set before the call, as the sheets are laid out for it. The
// painter must already be active on the device.
int paint_document(QPainter& painter, QPagedPaintDevice& device, const Printable& document) {
    Qt_text_measure fonts;
    const std::unique_ptr<Sheet_layout> layout = document(fonts, sheet_box(device.pageLayout()));
    const Device_frame frame = device_frame(device);
    for (int n = 0; n < layout->sheet_count(); ++n) {
        // The painter starts out on the first page, so a new one is asked for only between sheets;
        // otherwise a blank page would come first.
        if (n > 0) device.newPage();
        paint_sheet(painter, fonts, layout->sheet(n), frame.scale, frame.origin);
    }
    return layout->sheet_count();
}

}  // namespace kotena
