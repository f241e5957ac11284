/*
 * Checks rounding to one and two decimals on values where binary fractions and signs matter.
 */
#include "data/rounding.h"

#include <gtest/gtest.h>

namespace kotena {
namespace {

TEST(rounding_test, half_up_on_the_truncated_product) {
    struct Case {
        double x, r1, r2;
    };
    // Halves go up, also below zero: -1.236 becomes -1.23. 1.005 is stored slightly below its
    // decimal value and stays 1.0.
    const Case cases[] = {
        {56.865, 56.9, 56.87},    {1.005, 1.0, 1.0},    {2.675, 2.7, 2.68},    {0.125, 0.1, 0.13},
        {48.33, 48.3, 48.33},     {56.86, 56.9, 56.86}, {-1.236, -1.2, -1.23}, {999.0, 999.0, 999.0},
        {2000.0, 2000.0, 2000.0}, {0.0, 0.0, 0.0},      {74.25, 74.3, 74.25},  {59.95, 60.0, 59.95},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(round1(c.x), c.r1) << c.x;
        EXPECT_DOUBLE_EQ(round2(c.x), c.r2) << c.x;
    }
    EXPECT_EQ(round2(1e300), 1e300);  // beyond 32 bits: unchanged, no overflow
}

}  // namespace
}  // namespace kotena
