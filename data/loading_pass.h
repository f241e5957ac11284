// The second pass over a score file: the students, their scores and the classes.
#pragma once

#include "data/error_log.h"
#include "data/score_file.h"
#include "data/score_store.h"

namespace kotena {

// Loads every $ row, checks scores and class limits and derives the class
// ranges. Expects a clean validation. Returns 0, -1 or 1 as above.
int load_score_file(Score_store& store, const Score_file& file, Error_log& log);

}  // namespace kotena
