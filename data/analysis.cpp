#include "data/analysis.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "data/rounding.h"
#include "data/statistics.h"

namespace kotena {

Deviation_basis deviation_basis(const double* values, int n) {
    assert(n >= 1);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += values[i];
    Deviation_basis basis;
    basis.mean = sum / n;
    const bool all_same = std::all_of(values, values + n, [&](double v) { return v == values[0]; });
    basis.std_dev = all_same ? 0.0 : population_std_dev(values, n);
    return basis;
}

double deviation_value(double x, const Deviation_basis& basis) {
    if (basis.std_dev == 0.0) return 50.0;
    return round1(50.0 + 10.0 * (x - basis.mean) / basis.std_dev);
}

int score_class(int32_t score, int32_t full_marks) {
    assert(full_marks > 0);
    const int64_t c = int64_t{10} * score / full_marks;
    return static_cast<int>(std::clamp<int64_t>(c, 0, DISTRIBUTION_CLASSES - 1));
}

int average_class(double average) {
    // round2 leaves a whole number of hundredths, which llround gets back
    // exactly; the class boundaries are then whole numbers too.
    const long long hundredths = std::llround(average * 100.0);
    return static_cast<int>(std::clamp<long long>(hundredths / 1000, 0, DISTRIBUTION_CLASSES - 1));
}

Score_range class_scores(int c, int32_t full_marks) {
    assert(c >= 0 && c < DISTRIBUTION_CLASSES && full_marks > 0);
    // s is in class c when c F <= 10 s < (c + 1) F: from the smallest s with
    // 10 s >= c F up to the one before the smallest with 10 s >= (c + 1) F.
    const auto first_at = [&](int64_t tenth) { return static_cast<int32_t>((tenth * full_marks + 9) / 10); };
    const int32_t low = first_at(c);
    const int32_t high = c == DISTRIBUTION_CLASSES - 1 ? full_marks : first_at(c + 1) - 1;
    return {low, high};
}

double median_of_sorted(const double* values, int n) {
    assert(n >= 1);
    if (n % 2 == 1) return values[n / 2];
    return round2((values[n / 2 - 1] + values[n / 2]) / 2.0);
}

double median_of(double* values, int n) {
    assert(n >= 1);
    double* middle = values + n / 2;
    std::nth_element(values, middle, values + n);
    if (n % 2 == 1) return *middle;
    // The values below the middle are all at most the middle one; the largest
    // of them is the other middle value.
    return round2((*std::max_element(values, middle) + *middle) / 2.0);
}

}  // namespace kotena
