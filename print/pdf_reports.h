// The three reports of a processed store on paper: as PDF files, and on any
// paged device for the print preview and the printer. Needs a
// QGuiApplication (fonts).
#pragma once

#include <vector>

#include "data/score_store.h"
#include "print/paper.h"
#include "reports/reports.h"

class QPainter;
class QPagedPaintDevice;

namespace kotena {

// The plans of the three PDF reports, named and ordered as the other
// formats' (report_names): cohort list, averages report, class reports.
// The plans read `store` when they are made, so it must outlive them.
std::vector<Report_plan> pdf_report_plans(const Score_store& store, Cohort_mode mode, Paper paper);

// The same three reports on `device`, each from a fresh sheet and numbered
// on its own; the painter is active on the device. Returns the sheets.
int paint_reports(QPainter& painter, QPagedPaintDevice& device, const Score_store& store, Cohort_mode mode);

}  // namespace kotena
