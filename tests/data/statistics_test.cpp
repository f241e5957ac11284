/*
 * Checks the averages and standard deviations that a processing run leaves in the store, for the
 * cohort, for each class and for each subject. Small score files with results worked out by hand
 * fix the divisor and the treatment of absent students. A random file is then compared with
 * deviations recomputed from the stored scores, first as processed and again after the class
 * ranges are changed by hand and compute_statistics is rerun.
 */
#include "data/statistics.h"

#include <random>
#include <vector>

#include "data/rounding.h"
#include "engine_fixture.h"

namespace kotena {
namespace {

using test::Engine_run;
using test::sj;

// Builds a file with a single subject in which every score becomes one student of class 1,
// numbered from 1 in the order given.
std::string one_subject(const std::vector<int>& scores) {
    std::string out = sj("F,KOTENA\r\n#,組,番,氏名,国\r\n");
    int n = 0;
    for (int score : scores) out += "$,1," + std::to_string(++n) + ",x," + std::to_string(score) + "\r\n";
    return out;
}

TEST(statistics_test, deviations_divide_by_n) {
    const double one[] = {42.0};
    const double two[] = {60.0, 80.0};
    EXPECT_EQ(population_std_dev(one, 1), 0.0);
    // The mean is 70 and both scores lie 10 away, so sqrt(200 / 2) is 10. Dividing by n - 1 would
    // give 14.14.
    EXPECT_EQ(population_std_dev(two, 2), 10.0);
    Engine_run run;
    run.process(one_subject({60, 80}));
    EXPECT_EQ(run.store->subjects[0].std_dev, 10.0);
    EXPECT_EQ(run.store->classes[1].subject_std_dev[0], 10.0);
    // With one subject a student's average equals the score, so the deviations of averages match
    // those of the subject.
    EXPECT_EQ(run.store->classes[1].std_dev, 10.0);
    EXPECT_EQ(run.store->cohort_std_dev, 10.0);
    EXPECT_EQ(run.store->cohort_average, 70.0);
    Engine_run three;
    three.process(one_subject({50, 60, 90}));
    EXPECT_EQ(three.store->subjects[0].std_dev, 17.0);  // sqrt(866.67/3) = 16.997
}

TEST(statistics_test, absent_students_count_in_subject_deviations_only) {
    Engine_run run;
    // The 999 makes student a absent in the second subject. The 60 still counts in the first
    // subject, but a has no average to add to the class or the cohort.
    run.process(sj("F,KOTENA\r\n#,組,番,氏名,国,数\r\n$,1,1,a,60,999\r\n$,1,2,b,80,70\r\n$,2,1,c,100,90\r\n"));
    const Score_store& s = *run.store;
    EXPECT_EQ(s.subjects[0].std_dev, 16.33);  // 60, 80, 100
    EXPECT_EQ(s.classes[1].subject_std_dev[0], 10.0);
    EXPECT_EQ(s.classes[1].subject_std_dev[1], 0.0);  // only b's 70
    EXPECT_EQ(s.classes[1].std_dev, 0.0);             // only b's average
    EXPECT_EQ(s.cohort_average, 85.0);                // b 75 and c 95
    EXPECT_EQ(s.cohort_std_dev, 10.0);
}

// Each subject's deviation in the cohort and in every class is that of the
// real scores of its range, whether the class ranges follow one another over
// the cohort, as a sound store's do, or not.
TEST(statistics_test, subject_deviations_are_those_of_each_range) {
    std::mt19937 random(3);
    test::Random_file_shape shape;
    shape.classes = 3;
    shape.subjects = 4;
    Engine_run run;
    ASSERT_EQ(run.process(test::random_score_file(random, shape)), Process_result::processed);
    Score_store& s = *run.store;
    // Recomputes a deviation directly from the students first to last, both included. Entries
    // without a score are left out, and a range with no scores at all gives NO_DATA_AVERAGE
    // instead of 0.
    const auto expected = [&](int first, int last, int subject) {
        std::vector<double> real;
        for (int i = first; i <= last; ++i) {
            const int32_t score = s.students[static_cast<size_t>(i)].scores[subject];
            if (score != NO_SCORE) real.push_back(score);
        }
        return real.empty() ? NO_DATA_AVERAGE : round2(population_std_dev(real.data(), static_cast<int>(real.size())));
    };
    const auto check = [&](const char* ranges) {
        for (int sub = 0; sub < s.subject_count; ++sub) {
            ASSERT_EQ(s.subjects[static_cast<size_t>(sub)].std_dev, expected(1, s.student_count, sub)) << ranges;
            for (int k = 1; k <= s.class_count; ++k) {
                const auto c = static_cast<size_t>(k);
                // A subject that the class does not take is not checked for that class.
                if (s.classes[c].subject_taken[sub] != 1) continue;
                ASSERT_EQ(s.classes[c].subject_std_dev[sub], expected(s.class_first[c], s.class_last[c], sub))
                    << ranges << ", class " << k;
            }
        }
    };
    check("one after the other");
    // Only a store made by hand has ranges that overlap or leave students out.
    s.class_first[2] = s.class_first[1] + 1;
    // Class 2 now starts at the second student of class 1, and class 3 stops two students before
    // the end. The deviations in the store still belong to the old ranges until compute_statistics
    // runs again.
    s.class_last[3] = s.student_count - 2;
    compute_statistics(s);
    check("overlapping, short of the last students");
}

}  // namespace
}  // namespace kotena
