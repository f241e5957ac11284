#include "data/rounding.h"

#include <cmath>
#include <cstdint>

namespace kotena {

namespace {

// The truncated double product as an integer; values too large for 32 bits
// never reach here (see round_half_up).
int64_t truncated(double x) { return static_cast<int64_t>(x); }

double round_half_up(double x, double next_digit_factor, double factor) {
    // Only report values (scores, averages, deviations, sentinels) are rounded;
    // anything beyond the 32-bit range of the product passes unchanged.
    if (!(std::fabs(x * next_digit_factor) < 2147483648.0)) return x;
    const int64_t a = truncated(x * next_digit_factor);
    int64_t b = truncated(x * factor);
    if (a - 10 * b >= 5) ++b;
    return static_cast<double>(b) / factor;
}

}  // namespace

double round1(double x) { return round_half_up(x, 100.0, 10.0); }
double round2(double x) { return round_half_up(x, 1000.0, 100.0); }

}  // namespace kotena
