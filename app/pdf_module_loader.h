// How kotena-batch makes PDF reports: through the PDF module, opened only
// now, so that every other run loads no Qt library.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/score_store.h"
#include "print/paper.h"
#include "reports/reports.h"

namespace kotena {

// The module is looked for as find_program_module says: in the installed
// module folder relative to this program, then beside it. Returns the three
// reports in the order they are written, or nothing with `problem` saying
// why (no module, or one that cannot be loaded or is of another build).
std::optional<std::vector<Report_file>> render_pdf_through_module(const Score_store& store, Cohort_mode mode,
                                                                  Paper paper, std::string& problem);

}  // namespace kotena
