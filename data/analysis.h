// The figures of the analysis reports that the store does not hold: the
// 偏差値 of a value in its group, the ten-class distribution of scores and
// averages, and the median.
#pragma once

#include <cstdint>

namespace kotena {

// The mean and population standard deviation a 偏差値 is taken against.
struct Deviation_basis {
    double mean = 0.0;
    double std_dev = 0.0;
};

// μ and σ of n >= 1 values, in double, summed in the order given (σ as
// population_std_dev computes it). σ is 0 when every value is the same:
// their double mean can miss such a value by a unit in the last place,
// which would give a σ of nothing and 偏差値 of 40 and 60.
Deviation_basis deviation_basis(const double* values, int n);

// 50 + 10 (x − μ) / σ, rounded as round1; 50.0 when σ is 0.
double deviation_value(double x, const Deviation_basis& basis);

// The classes of a distribution: each a tenth of the full marks.
constexpr int DISTRIBUTION_CLASSES = 10;

// The class 0..9 of score s among full marks F > 0: min(9, ⌊10 s / F⌋), so
// full marks are in the top class. Exact, in whole numbers; a score outside
// 0..F (never in a valid store) is put in the nearest class.
int score_class(int32_t score, int32_t full_marks);

// The class of a weighted average (a percentage in hundredths, as round2
// leaves it): as a score of full marks 100, ⌊average / 10⌋, at most 9.
int average_class(double average);

// The scores that class c of full marks F > 0 holds: low..high, or low >
// high when none does (full marks below 10 leave some classes empty).
struct Score_range {
    int32_t low, high;
};
Score_range class_scores(int c, int32_t full_marks);

// The median of n >= 1 values sorted ascending: the middle one, or the mean
// of the two middle ones rounded as round2.
double median_of_sorted(const double* values, int n);

// The same of n >= 1 values in any order, which it reorders: only the
// middle ones are put in place, not every value sorted.
double median_of(double* values, int n);

}  // namespace kotena
