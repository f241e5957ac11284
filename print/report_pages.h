// A report model as printed pages: the same pages, titles, rows and cells as
// the LaTeX report, in the page layout's terms. Here is decided how each
// kind of cell looks on paper; stored text is shown as it is.
#pragma once

#include "print/print_document.h"
#include "reports/report_model.h"

namespace kotena {

// The averages report's two tables share a sheet, as in the LaTeX report;
// every other page of a table is a sheet of its own.
Print_document report_document(const Report& report);

// Report n of a processed store as printed pages: 0 the cohort list, 1 the
// averages report, 2 the class reports, the order the reports are written in.
Print_document printed_report(const Score_store& store, Cohort_mode mode, size_t n);

}  // namespace kotena
