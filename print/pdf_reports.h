// The reports of a processed store as PDF files, the three and the two of
// the analysis. The PDF files need a QGuiApplication (fonts).
#pragma once

#include <vector>

#include "data/score_store.h"
#include "print/paper.h"
#include "print/printable.h"
#include "print/report_pages.h"
#include "reports/reports.h"

namespace kotena {

// The plans of the three PDF reports, named and ordered as the other
// formats' (report_names): cohort list, averages report, class reports.
// The plans read `store` when they are made, so it must outlive them.
std::vector<Report_plan> pdf_report_plans(const Score_store& store, Cohort_mode mode, Paper paper);

// The plans of the two analysis PDFs, 成績分析 and 個人成績票, named as
// analysis_names(Output_format::pdf) names them and in that order. As above,
// `store` must outlive them.
std::vector<Report_plan> analysis_pdf_plans(const Score_store& store, Cohort_mode mode, Paper paper);

}  // namespace kotena
