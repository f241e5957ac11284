#include "print/pdf_reports.h"

#include <QPagedPaintDevice>

#include "print/page_painter.h"
#include "print/pdf_file.h"
#include "print/report_pages.h"
#include "reports/report_model.h"

namespace kotena {

namespace {

std::array<Report, 3> models(const Score_store& store, Cohort_mode mode) {
    return {cohort_list_model(store, mode), averages_model(store, mode), class_reports_model(store, mode)};
}

}  // namespace

std::array<Report_file, 3> render_pdf_reports(const Score_store& store, Cohort_mode mode, Paper paper) {
    const std::array<Report, 3> reports = models(store, mode);
    const char* const names[] = {mode == Cohort_mode::grade ? "学年PDF" : "類型PDF", "平均PDF", "学級PDF"};
    std::array<Report_file, 3> files;
    for (size_t i = 0; i < 3; ++i) {
        const QString title = QString::fromUtf8(names[i]);
        files[i] = {names[i] + std::string(".pdf"), pdf_file(report_document(reports[i]), paper, title)};
    }
    return files;
}

int paint_reports(QPainter& painter, QPagedPaintDevice& device, const Score_store& store, Cohort_mode mode) {
    int sheets = 0;
    for (const Report& report : models(store, mode)) {
        if (sheets > 0) device.newPage();
        sheets += paint_document(painter, device, report_document(report));
    }
    return sheets;
}

}  // namespace kotena
