#include "print/pdf_reports.h"

#include <QPagedPaintDevice>

#include "print/pdf_file.h"
#include "print/report_pages.h"
#include "print/sheet_painter.h"
#include "reports/report_model.h"

namespace kotena {

namespace {

std::array<Report, 3> models(const Score_store& store, Cohort_mode mode) {
    return {cohort_list_model(store, mode), averages_model(store, mode), class_reports_model(store, mode)};
}

}  // namespace

std::vector<Report_plan> pdf_report_plans(const Score_store& store, Cohort_mode mode, Paper paper) {
    using Model = Report (*)(const Score_store&, Cohort_mode);
    const Model models[] = {cohort_list_model, averages_model, class_reports_model};
    const std::array<std::string, 3> names = report_names(mode, Output_format::pdf);
    std::vector<Report_plan> plans;
    for (size_t i = 0; i < 3; ++i) {
        // The document's title is the file's name without its ending.
        const QString title = QString::fromStdString(names[i]).chopped(4);
        plans.push_back({names[i], [model = models[i], &store, mode, paper, title](Report_stream& out) {
                             out.put(pdf_file(report_document(model(store, mode)), paper, title));
                         }});
    }
    return plans;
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
