// Averages, ranks and the ordered lists of the classes.
#pragma once

#include "data/score_store.h"

namespace kotena {

// Averages, ranks and ordered lists. Expects a clean load.
void compute_averages_and_ranks(Score_store& store);

}  // namespace kotena
