/*
 * Checks the analysis functions against tables of worked cases. A deviation value takes two calls:
 * deviation_basis reduces a group to its mean and deviation, then deviation_value places one score
 * against that basis. score_class and class_scores are tested as inverses of each other, and
 * median_of against median_of_sorted on the same values. Apart from the basis itself, results are
 * compared exactly, so the rounding is part of what is tested.
 */
#include "data/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace kotena {
namespace {

TEST(analysis_test, deviation_values_round_as_round1_and_are_50_without_spread) {
    struct Case {
        const char* what;
        std::vector<double> values;
        double x, expected;
    };
    // One 0 and 99 hundreds have mean 99 and variance (99 * 99 + 99 * 1) / 100 = 99. The expected
    // -49.4 fits adding a half before the cut: -49.499 becomes -494.99 tenths, then -494.49, cut
    // to -494. Rounding to nearest would give -49.5.
    const std::vector<double> hundred_and_a_zero = [] {
        std::vector<double> v(100, 100.0);
        v[0] = 0.0;
        return v;
    }();
    const Case cases[] = {
        {"mean 70, deviation 10", {60, 80}, 80, 60.0},
        {"below the mean", {60, 80}, 60, 40.0},
        {"at the mean", {60, 80}, 70, 50.0},
        // mean 60, deviation 8: 51.25 and 48.75 are exact, and go up at the 5.
        {"51.25 up", {52, 68}, 61, 51.3},
        {"48.75 up", {52, 68}, 59, 48.8},
        {"52.5 stays", {52, 68}, 62, 52.5},
        // 50 + 10 (100 - 60) / 8 = 100: far from the group is no limit.
        {"a hundred", {52, 68}, 100, 100.0},
        // mean 99, deviation sqrt(99) = 9.9499: 50 - 99.499 is cut toward zero.
        {"negative cut toward zero", hundred_and_a_zero, 0, -49.4},
        {"one value", {42}, 42, 50.0},
        {"all the same", {70, 70, 70}, 70, 50.0},
        // Six times 33.33 sums to a mean 33.32999999999999 in double: the
        // deviation would be a rounding error and every value a 60.0.
        {"all the same, not whole", {33.33, 33.33, 33.33, 33.33, 33.33, 33.33}, 33.33, 50.0},
        // mean 70, deviation sqrt(200/3) = 8.165: 50 + 12.247 = 62.247.
        {"three values", {60, 70, 80}, 80, 62.2},
    };
    for (const Case& c : cases) {
        const Deviation_basis basis = deviation_basis(c.values.data(), static_cast<int>(c.values.size()));
        EXPECT_EQ(deviation_value(c.x, basis), c.expected) << c.what;
    }
}

TEST(analysis_test, the_basis_is_the_values_own_mean_and_population_deviation) {
    const double values[] = {50, 60, 90};
    const Deviation_basis basis = deviation_basis(values, 3);
    EXPECT_DOUBLE_EQ(basis.mean, 200.0 / 3);
    EXPECT_NEAR(basis.std_dev, 16.9967, 1e-4);  // sqrt(866.67 / 3), not divided by 2
}

TEST(analysis_test, a_score_falls_in_its_tenth_of_the_full_marks_and_full_marks_in_the_top) {
    struct Case {
        int32_t score, full_marks;
        int expected;
    };
    // The rows agree with ten times the score over the full marks, cut to a whole number and held
    // at 9: 88 of 887 gives 880 / 887 = 0, 89 gives 890 / 887 = 1, and 887 of 887 gives 10, held
    // at 9.
    const Case cases[] = {
        {0, 100, 0},  {9, 100, 0},   {10, 100, 1},  {89, 100, 8},  {90, 100, 9},  {99, 100, 9}, {100, 100, 9},
        {19, 200, 0}, {20, 200, 1},  {179, 200, 8}, {180, 200, 9}, {200, 200, 9}, {0, 1, 0},    {1, 1, 9},
        {1, 5, 2},    {4, 5, 8},     {5, 5, 9},     {1, 15, 0},    {2, 15, 1},    {5, 15, 3},   {88, 887, 0},
        {89, 887, 1}, {798, 887, 8}, {799, 887, 9}, {887, 887, 9}, {50, 50, 9},   {44, 50, 8},  {45, 50, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(score_class(c.score, c.full_marks), c.expected) << c.score << "/" << c.full_marks;
}

TEST(analysis_test, each_class_holds_the_scores_its_label_names) {
    struct Case {
        int c;
        int32_t full_marks, low, high;
    };
    // With fewer than ten marks some classes hold no score, shown by a high below the low: of 5
    // marks, class 1 runs from 1 to 0. The low is c tenths of the full marks rounded up, so class
    // 8 of 887 starts at 709.6, that is 710.
    const Case cases[] = {
        {0, 100, 0, 9}, {1, 100, 10, 19}, {9, 100, 90, 100}, {0, 200, 0, 19}, {9, 200, 180, 200}, {0, 1, 0, 0},
        {4, 1, 1, 0},   {9, 1, 1, 1},     {0, 5, 0, 0},      {1, 5, 1, 0},    {2, 5, 1, 1},       {8, 5, 4, 4},
        {9, 5, 5, 5},   {0, 15, 0, 1},    {2, 15, 3, 4},     {9, 15, 14, 15}, {8, 887, 710, 798}, {9, 887, 799, 887},
    };
    for (const Case& c : cases) {
        const Score_range range = class_scores(c.c, c.full_marks);
        EXPECT_EQ(range.low, c.low) << c.c << " of " << c.full_marks;
        EXPECT_EQ(range.high, c.high) << c.c << " of " << c.full_marks;
    }
    // And for every full marks a file may have, every score is in exactly
    // the class that holds it.
    for (int32_t full = 1; full <= 887; ++full)
        for (int c = 0; c < DISTRIBUTION_CLASSES; ++c) {
            const Score_range range = class_scores(c, full);
            for (int32_t s = range.low; s <= range.high; ++s) ASSERT_EQ(score_class(s, full), c) << s << "/" << full;
            if (c + 1 < DISTRIBUTION_CLASSES) {
                // A class must start right after the one below ends, so no score is skipped or
                // held twice. An empty class hands on its own low: of 5 marks, class 1 is 1 to 0
                // and class 2 starts at max(0 + 1, 1) = 1.
                ASSERT_EQ(class_scores(c + 1, full).low, std::max(range.high + 1, range.low)) << c << "/" << full;
            } else {
                ASSERT_EQ(range.high, full);
            }
        }
}

TEST(analysis_test, an_average_falls_in_its_tenth_of_a_hundred) {
    struct Case {
        double average;
        int expected;
    };
    // Averages above 100 are legal input and stay in the top class instead of giving an index past
    // it.
    const Case cases[] = {
        {0.0, 0},  {9.99, 0},  {10.0, 1}, {19.99, 1}, {20.0, 2},  {29.99, 2},  {30.0, 3},
        {0.29, 0}, {89.99, 8}, {90.0, 9}, {99.99, 9}, {100.0, 9}, {116.67, 9}, {887.0, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(average_class(c.average), c.expected) << c.average;
}

TEST(analysis_test, the_median_is_the_middle_value_or_the_rounded_mean_of_two) {
    struct Case {
        std::vector<double> sorted;
        double expected;
    };
    const Case cases[] = {
        {{42}, 42},
        {{60, 80}, 70},
        {{60, 61}, 60.5},
        {{10, 20, 90}, 20},
        {{0, 0, 100, 100}, 50},
        {{60.5, 61}, 60.75},
        // 75.255 in double times 1000 is 75255: up.
        {{75.25, 75.26}, 75.26},
        {{33.33, 33.34}, 33.34},
        {{1, 2, 3, 4, 5, 6}, 3.5},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.sorted.size());
        EXPECT_EQ(median_of_sorted(c.sorted.data(), n), c.expected) << c.sorted.size();
        // Reversed input makes median_of find the middle itself, while the expected value stays
        // the same.
        std::vector<double> reversed(c.sorted.rbegin(), c.sorted.rend());
        EXPECT_EQ(median_of(reversed.data(), n), c.expected) << c.sorted.size();
    }
}

// The median of values in any order is that of the same values sorted.
TEST(analysis_test, the_median_needs_no_sorted_values) {
    // The fixed seed draws the same values on each run, so a failing run number can be repeated.
    std::mt19937 random(5);
    for (int run = 0; run < 2000; ++run) {
        std::vector<double> values(1 + random() % 60);
        // Even runs draw from 12 whole numbers, so ties are common; odd runs draw hundredths from
        // 0 to 100, where the mean of the middle two may need rounding.
        for (double& v : values) v = run % 2 == 0 ? random() % 12 : (random() % 10001) / 100.0;
        // A separate copy, so the reference median does not depend on what median_of does to the
        // order of values.
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const int n = static_cast<int>(values.size());
        ASSERT_EQ(median_of(values.data(), n), median_of_sorted(sorted.data(), n)) << run;
    }
}

}  // namespace
}  // namespace kotena
