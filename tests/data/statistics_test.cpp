#include <vector>

#include "data/statistics.h"
#include "engine_fixture.h"

namespace kotena {
namespace {

using test::Engine_run;
using test::sj;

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
    EXPECT_EQ(population_std_dev(two, 2), 10.0);
    Engine_run run;
    run.process(one_subject({60, 80}));
    EXPECT_EQ(run.store->subjects[0].std_dev, 10.0);
    EXPECT_EQ(run.store->classes[1].subject_std_dev[0], 10.0);
    EXPECT_EQ(run.store->classes[1].std_dev, 10.0);
    EXPECT_EQ(run.store->cohort_std_dev, 10.0);
    EXPECT_EQ(run.store->cohort_average, 70.0);
    Engine_run three;
    three.process(one_subject({50, 60, 90}));
    EXPECT_EQ(three.store->subjects[0].std_dev, 17.0);  // sqrt(866.67/3) = 16.997
}

TEST(statistics_test, absent_students_count_in_subject_deviations_only) {
    Engine_run run;
    run.process(sj("F,KOTENA\r\n#,組,番,氏名,国,数\r\n$,1,1,a,60,999\r\n$,1,2,b,80,70\r\n$,2,1,c,100,90\r\n"));
    const Score_store& s = *run.store;
    EXPECT_EQ(s.subjects[0].std_dev, 16.33);  // 60, 80, 100
    EXPECT_EQ(s.classes[1].subject_std_dev[0], 10.0);
    EXPECT_EQ(s.classes[1].subject_std_dev[1], 0.0);  // only b's 70
    EXPECT_EQ(s.classes[1].std_dev, 0.0);             // only b's average
    EXPECT_EQ(s.cohort_average, 85.0);                // b 75 and c 95
    EXPECT_EQ(s.cohort_std_dev, 10.0);
}

}  // namespace
}  // namespace kotena
