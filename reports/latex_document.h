// The head and the end shared by the three LaTeX reports: a jarticle document
// on B4 landscape paper whose side margin, text width and rule of percent
// signs depend on the report.
#pragma once

#include "reports/report_stream.h"

namespace kotena {

enum class Latex_document { averages, cohort_list, class_reports };

// From "\documentclass..." to "\begin{document}" and the empty line after it.
// With `otf`, the line "\usepackage{otf}" follows the class: the document
// prints characters beyond JIS X 0208 (latex_needs_otf).
void write_latex_preamble(Report_stream& out, Latex_document document, bool otf);

// "\end{document}" and an empty line.
void write_latex_closing(Report_stream& out);

}  // namespace kotena
