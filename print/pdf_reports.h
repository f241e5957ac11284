// The three reports of a processed store on paper: as PDF files, and as
// pages for the print preview and the printer. The PDF files need a
// QGuiApplication (fonts).
#pragma once

#include <vector>

#include "data/score_store.h"
#include "print/paper.h"
#include "print/report_pages.h"
#include "reports/reports.h"

namespace kotena {

// The plans of the three PDF reports, named and ordered as the other
// formats' (report_names): cohort list, averages report, class reports.
// The plans read `store` when they are made, so it must outlive them.
std::vector<Report_plan> pdf_report_plans(const Score_store& store, Cohort_mode mode, Paper paper);

}  // namespace kotena
