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

// The PDF documents a run writes.
struct Pdf_documents {
    bool reports = false;   // the three reports
    bool analysis = false;  // 成績分析 and 個人成績票
};

// The module is looked for as find_program_module says: in the installed
// module folder relative to this program, then beside it. The module draws
// every document asked for at once, before anything is written, so that a
// module that fails leaves every old report in place. Returns their plans in
// the order they are written, the three reports before the analysis, or
// nothing with `problem` saying why (no module, or one that cannot be loaded
// or is of another build).
std::optional<std::vector<Report_plan>> pdf_plans_through_module(const Score_store& store, Cohort_mode mode,
                                                                 Paper paper, Pdf_documents documents,
                                                                 std::string& problem);

}  // namespace kotena
