// Standard deviations and the cohort average.
#pragma once

#include "data/score_store.h"

namespace kotena {

// Population standard deviation (divisor n) of n >= 1 values, summed in order.
double population_std_dev(const double* values, int n);

// Standard deviations and the cohort average. Runs after the ranks.
void compute_statistics(Score_store& store);

}  // namespace kotena
