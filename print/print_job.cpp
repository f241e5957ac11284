/*
 * Keeps one layout per document and numbers their sheets in one run. The constructor and every
 * change of paper go through set_page_layout(), which rebuilds the layouts and the total; painting
 * asks sheet() for the sheet each time, so no placed sheet is stored here.
 */
#include "print/print_job.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "print/sheet_painter.h"

namespace kotena {

Print_job::Print_job(std::vector<Printable> documents, const QPageLayout& layout)
    : documents_(std::move(documents)), fonts_(std::make_unique<Qt_text_measure>()) {
    set_page_layout(layout);
}

void Print_job::set_page_layout(const QPageLayout& layout) {
    // Only the paper and its printable area, in points, decide whether the layouts still hold.
    if (!layouts_.empty() && layout.fullRect(QPageLayout::Point) == page_layout_.fullRect(QPageLayout::Point) &&
        layout.paintRect(QPageLayout::Point) == page_layout_.paintRect(QPageLayout::Point))
        return;
    page_layout_ = layout;
    layouts_.clear();
    sheet_count_ = 0;
    const Sheet_box box = sheet_box(layout);
    for (const Printable& document : documents_) {
        layouts_.push_back(document(*fonts_, box));
        sheet_count_ += layouts_.back()->sheet_count();
    }
}

Sheet Print_job::sheet(int n) const {
    ++sheets_placed_;
    for (const auto& layout : layouts_) {
        // With documents of 2 and 3 sheets, n = 3 passes the first, becomes 1 and picks the second
        // sheet of the second document.
        if (n < layout->sheet_count()) return layout->sheet(n);
        n -= layout->sheet_count();
    }
    return {};
}

void Print_job::paint_sheet(QPainter& painter, int n, qreal scale, QPointF origin) {
    kotena::paint_sheet(painter, *fonts_, sheet(n), scale, origin);
}

void Print_job::paint_sheets(QPainter& painter, QPagedPaintDevice& device, const std::vector<int>& order) {
    const Device_frame frame = device_frame(device);
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0) device.newPage();
        paint_sheet(painter, order[i], frame.scale, frame.origin);
    }
}

}  // namespace kotena
