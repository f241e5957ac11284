// Documents to print or preview, laid out once for a paper: each sheet is
// placed and painted only when it is asked for, so a preview of many sheets
// opens as soon as the first is painted. Each document numbers its sheets on
// its own, as its PDF file does. Needs a QGuiApplication (fonts).
#pragma once

#include <QPageLayout>
#include <QPointF>
#include <memory>
#include <vector>

#include "print/printable.h"
#include "print/qt_text_measure.h"

class QPainter;
class QPagedPaintDevice;

namespace kotena {

class Print_job {
public:
    // The documents laid out on the paper of `layout`.
    Print_job(std::vector<Printable> documents, const QPageLayout& layout);
    Print_job(const Print_job&) = delete;
    Print_job& operator=(const Print_job&) = delete;

    // Lays the documents out on the paper of `layout`, unless they already are.
    void set_page_layout(const QPageLayout& layout);
    const QPageLayout& page_layout() const { return page_layout_; }

    // The sheets of all documents, in order.
    int sheet_count() const { return sheet_count_; }
    // Sheet n (0-based, below sheet_count()).
    Sheet sheet(int n) const;
    // Paints sheet n at `scale` device pixels a point, the paper's top left
    // corner at `origin`.
    void paint_sheet(QPainter& painter, int n, qreal scale, QPointF origin);
    // Paints the sheets `order` (0-based) on `device`, one a page, each after
    // the first on a new page; the painter is active on the device, whose
    // paper the job is laid out on.
    void paint_sheets(QPainter& painter, QPagedPaintDevice& device, const std::vector<int>& order);

    // How many sheets have been placed since the job was made.
    int sheets_placed() const { return sheets_placed_; }

private:
    std::vector<Printable> documents_;
    std::unique_ptr<Qt_text_measure> fonts_;
    QPageLayout page_layout_;
    std::vector<std::unique_ptr<Sheet_layout>> layouts_;  // one a document
    int sheet_count_ = 0;
    mutable int sheets_placed_ = 0;
};

}  // namespace kotena
