/*
 * Builds one deferred plan per report: names and titles are settled at once, but a report is laid
 * out and turned into PDF bytes only when its plan is made.
 */
#include "print/pdf_reports.h"

#include "print/pdf_file.h"
#include "print/report_pages.h"

namespace kotena {

std::vector<Report_plan> pdf_report_plans(const Score_store& store, Cohort_mode mode, Paper paper) {
    const std::array<std::string, 3> names = report_names(mode, Output_format::pdf);
    std::vector<Report_plan> plans;
    for (size_t i = 0; i < 3; ++i) {
        // The document's title is the file's name without its ending.
        const QString title = QString::fromStdString(names[i]).chopped(4);
        // Everything but `store` is captured by value, as the loop's variables are gone when the
        // plan runs.
        plans.push_back({names[i], [i, &store, mode, paper, title](Report_stream& out) {
                             out.put(pdf_file(printed_report(store, mode, i), paper, title));
                         }});
    }
    return plans;
}

}  // namespace kotena
