// The run of kotena-batch: what the window does from opening a score file to
// writing the reports, without a window.
#pragma once

#include <cstdio>

#include "app/batch_options.h"

namespace kotena {

// Opens and processes the score file of `options` and writes the reports of
// the chosen format (and the analysis and the roster when asked) into the
// output folder.
// Messages go to `err`, the store dump to `out`. Returns the exit status:
// 0 written, 1 faults in the score file, 2 not a score file or unreadable,
// 4 a report could not be written or the PDF reports could not be made.
int run_batch(const Batch_options& options, std::FILE* out, std::FILE* err);

}  // namespace kotena
