// The two choices of an output run that the window makes and the reports
// follow, apart from the settings in the store.
#pragma once

namespace kotena {

enum class Cohort_mode { grade, track };  // 学年 or 類型
enum class Output_format { latex = 0, csv = 1, text = 2, pdf = 3 };

}  // namespace kotena
