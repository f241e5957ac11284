// 成績分析 on paper: for the cohort, then for each class on sheets of its
// own, the table of the figures of every subject and 総合, and a histogram of
// each distributed column with its mean marked. What the sheets say is the
// analysis model's; how they look is decided here.
#pragma once

#include "print/printable.h"
#include "reports/analysis_model.h"

namespace kotena {

// The histograms' text: bigger paper, bigger print.
constexpr double HISTOGRAM_MIN_POINTS = 8.0;
constexpr double HISTOGRAM_MAX_POINTS = 10.0;

// The sheets of `analysis`, its text converted once, now: the printable
// needs neither the model nor the store afterwards.
Printable analysis_sheets(const Analysis& analysis);

// Analysis document n of a processed store as printed pages: 0 成績分析, 1
// 個人成績票 (slip_sheets.h), the order they are written in. The printable
// holds its own copy of what it prints.
Printable printed_analysis(const Score_store& store, Cohort_mode mode, size_t n);

}  // namespace kotena
