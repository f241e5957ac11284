// The three reports of a processed store on paper: as PDF files, and on any
// paged device for the print preview and the printer. Needs a
// QGuiApplication (fonts).
#pragma once

#include <array>

#include "data/score_store.h"
#include "print/paper.h"
#include "reports/reports.h"

class QPainter;
class QPagedPaintDevice;

namespace kotena {

// "学年PDF.pdf" or "類型PDF.pdf", "平均PDF.pdf", "学級PDF.pdf", in the order
// the reports are written: cohort list, averages report, class reports.
std::array<Report_file, 3> render_pdf_reports(const Score_store& store, Cohort_mode mode, Paper paper);

// The same three reports on `device`, each from a fresh sheet and numbered
// on its own; the painter is active on the device. Returns the sheets.
int paint_reports(QPainter& painter, QPagedPaintDevice& device, const Score_store& store, Cohort_mode mode);

}  // namespace kotena
