#include "print/pdf_reports.h"

#include "print/analysis_sheets.h"
#include "print/pdf_file.h"
#include "print/report_pages.h"
#include "print/slip_sheets.h"
#include "reports/analysis_model.h"
#include "reports/report_model.h"

namespace kotena {

namespace {

using Model = Report (*)(const Score_store&, Cohort_mode);
const Model models[] = {cohort_list_model, averages_model, class_reports_model};

}  // namespace

std::vector<Report_plan> pdf_report_plans(const Score_store& store, Cohort_mode mode, Paper paper) {
    const std::array<std::string, 3> names = report_names(mode, Output_format::pdf);
    std::vector<Report_plan> plans;
    for (size_t i = 0; i < 3; ++i) {
        // The document's title is the file's name without its ending.
        const QString title = QString::fromStdString(names[i]).chopped(4);
        plans.push_back({names[i], [model = models[i], &store, mode, paper, title](Report_stream& out) {
                             out.put(pdf_file(printable(report_document(model(store, mode))), paper, title));
                         }});
    }
    return plans;
}

Printable printed_report(const Score_store& store, Cohort_mode mode, size_t n) {
    return printable(report_document(models[n](store, mode)));
}

std::vector<Report_plan> analysis_pdf_plans(const Score_store& store, Cohort_mode mode, Paper paper) {
    const std::array<std::string, 2> names = analysis_names(Output_format::pdf);
    std::vector<Report_plan> plans;
    for (size_t i = 0; i < names.size(); ++i) {
        const QString title = QString::fromStdString(names[i]).chopped(4);
        plans.push_back({names[i], [i, &store, mode, paper, title](Report_stream& out) {
                             out.put(pdf_file(printed_analysis(store, mode, i), paper, title));
                         }});
    }
    return plans;
}

Printable printed_analysis(const Score_store& store, Cohort_mode mode, size_t n) {
    const Analysis analysis = analysis_model(store, mode);
    return n == 0 ? analysis_sheets(analysis) : slip_sheets(analysis);
}

}  // namespace kotena
