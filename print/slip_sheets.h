// 個人成績票 on paper: a slip per student, in class and attendance order,
// several to a sheet with dashed lines to cut along, each class from a new
// sheet so that a homeroom teacher takes only their own. A slip shows the
// student's figures per subject and for 総合 as a table, and the 偏差値 as
// bars up or down from 50.
#pragma once

#include "print/printable.h"
#include "reports/analysis_model.h"

namespace kotena {

// No text on a slip is smaller: it goes home to be read. Where even one
// slip to a sheet will not fit at this size, its subjects go on more than
// one band of the slip.
constexpr double SLIP_MIN_POINTS = 8.0;
constexpr double SLIP_MAX_POINTS = 12.0;
// The slips on a sheet, at most this many across and down.
constexpr int SLIPS_ACROSS = 2;
constexpr int SLIPS_DOWN = 2;
// The 偏差値 scale; a value beyond it reaches its end.
constexpr int CHART_LOW = 20;
constexpr int CHART_HIGH = 80;

// The sheets of the slips of `analysis`, its text converted once, now: the
// printable needs neither the model nor the store afterwards.
Printable slip_sheets(const Analysis& analysis);

}  // namespace kotena
