// The first pass over a score file: its structure and the counts.
#pragma once

#include "data/error_log.h"
#include "data/score_file.h"
#include "data/score_store.h"

namespace kotena {

// Reads subject names, weights, full marks and the student count, and checks
// the counts. Returns 0 clean, -1 faults found (logged as far as the log
// could be written), 1 the score file could not be opened.
int validate_score_file(Score_store& store, const Score_file& file, Error_log& log);

}  // namespace kotena
