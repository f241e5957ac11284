/*
 * Runs small score files through the engine and checks the averages, ranks and class values it
 * leaves in the store. A test builds its rows as text, passes them to Engine_run's process and
 * then reads run.store. Students are numbered from 1 in row order across classes, and subjects
 * from 0. The scores 888 and 999 carry no marks, and several tests pin how they affect averages,
 * ranks and counts.
 */
#include <cstring>
#include <vector>

#include "engine_fixture.h"

namespace kotena {
namespace {

using test::Engine_run;
using test::sj;
using test::sj_lines;

// One subject, so each average is the score itself.
std::string one_subject(const std::vector<int>& scores, int klass = 1) {
    // Numbers run from 1 in the order of the scores, so scores[i - 1] belongs to students[i].
    std::vector<std::string> rows = {"F,KOTENA", "#,組,番,氏名,国"};
    int n = 0;
    for (int score : scores)
        rows.push_back("$," + std::to_string(klass) + "," + std::to_string(++n) + ",x," + std::to_string(score));
    return sj_lines(rows);
}

// Student indices of class k in order of average, best first. The list is read from slot 1, hence
// the + 1 at both ends.
std::vector<int> by_average(const Score_store& s, int k = 1) {
    return std::vector<int>(s.classes[k].by_average + 1, s.classes[k].by_average + 1 + s.classes[k].size);
}

TEST(averages_and_ranks_test, ties_share_a_rank_and_leave_a_gap) {
    struct Case {
        std::vector<int> scores;
        std::vector<int> ranks;
    };
    // A score of 0 ranks last among the takers, full marks first; ties share.
    const Case cases[] = {
        {{80, 70, 70, 60}, {1, 2, 2, 4}},
        {{0, 100, 0, 100, 50}, {4, 1, 4, 1, 3}},
        {{0, 1}, {2, 1}},
        {{0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        Engine_run run;
        run.process(one_subject(c.scores));
        const Score_store& s = *run.store;
        for (size_t i = 1; i <= c.scores.size(); ++i) {
            SCOPED_TRACE("student " + std::to_string(i) + " of " + std::to_string(c.scores.size()));
            // With one class and one subject, the ranks by average and by subject, in the class
            // and in the cohort, must all agree.
            EXPECT_EQ(s.students[i].cohort_rank, c.ranks[i - 1]);
            EXPECT_EQ(s.students[i].class_rank, c.ranks[i - 1]);
            EXPECT_EQ(s.students[i].subject_cohort_rank[0], c.ranks[i - 1]);
            EXPECT_EQ(s.subjects[0].rank_by_student[i], c.ranks[i - 1]);
            EXPECT_EQ(s.students[i].subject_class_rank[0], c.ranks[i - 1]);
        }
    }
}

TEST(averages_and_ranks_test, excluded_students_move_behind_in_the_exchange_order) {
    // 999 in the file makes a student status 1: average excluded.
    struct Case {
        std::vector<int> scores;
        std::vector<int> order;
    };
    // The order among excluded students comes from the exchanges, not from the file: the first
    // case ends 2, 1, where a stable sort would leave 1, 2. The second keeps 2 before 5.
    const Case cases[] = {
        {{999, 999, 70, 80, 60}, {4, 3, 5, 2, 1}},
        {{70, 999, 70, 80, 999, 60}, {4, 1, 3, 6, 2, 5}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = {"F,KOTENA", "#,組,番,氏名,国,数"};
        // The 999 is paired with a real 50, because a student without any real score gets status 2
        // instead of 1. Other students get the same score twice, so their average is that score.
        for (size_t i = 0; i < c.scores.size(); ++i)
            rows.push_back(
                "$,1," + std::to_string(i + 1) + ",x," +
                (c.scores[i] == 999 ? "50,999" : std::to_string(c.scores[i]) + "," + std::to_string(c.scores[i])));
        Engine_run run;
        run.process(sj_lines(rows));
        EXPECT_EQ(by_average(*run.store), c.order);
    }
}

TEST(averages_and_ranks_test, unranked_students_push_nobody_down) {
    Engine_run run;
    // Student 1's kept 90 would beat the averages 80 and 65 of students 4 and 2, so a wrongly
    // ranked student 1 would show as a shift in their ranks.
    run.process(sj_lines(
        {"F,KOTENA", "#,組,番,氏名,国,数", "$,1,1,a,90,999", "$,1,2,b,60,70", "$,1,3,c,999,888", "$,1,4,d,80,80"}));
    const Score_store& s = *run.store;
    EXPECT_EQ(s.students[1].status, 1);
    EXPECT_EQ(s.students[1].average, EXCLUDED_AVERAGE);
    EXPECT_EQ(s.students[1].average_kept, 90.0);
    EXPECT_EQ(s.students[1].class_rank, UNRANKED);
    EXPECT_EQ(s.students[1].cohort_rank, UNRANKED);
    EXPECT_EQ(s.students[3].status, 2);
    EXPECT_EQ(s.students[3].average, EXCLUDED_AVERAGE);
    EXPECT_EQ(s.students[3].average_kept, 0.0);
    EXPECT_EQ(s.students[4].cohort_rank, 1);
    EXPECT_EQ(s.students[2].cohort_rank, 2);
    EXPECT_EQ(s.examinee_count, 3);
    EXPECT_EQ(s.classes[1].present_count, 3);
    // (80 + 65) / 2 = 72.5: student 1 counts as present, but the kept 90 stays out of the mean.
    EXPECT_EQ(s.classes[1].average, 72.5);
    // Subject ranks count every real score, a missing one ranks last.
    EXPECT_EQ(s.students[1].subject_cohort_rank[0], 1);
    // A missing score ranks one behind the takers: two took this subject, so 3.
    EXPECT_EQ(s.students[1].subject_cohort_rank[1], 3);
    EXPECT_EQ(s.subjects[1].taker_count, 2);
    EXPECT_EQ(s.classes[1].by_cohort_rank[1], 4);
    EXPECT_EQ(s.classes[1].by_cohort_rank[2], 2);
    const std::vector<int> by_subject1(s.classes[1].by_subject[1] + 1, s.classes[1].by_subject[1] + 5);
    // Ties among the missing scores keep the order the exchange procedure leaves.
    EXPECT_EQ(by_subject1, (std::vector<int>{4, 2, 1, 3}));
}

TEST(averages_and_ranks_test, weighted_average_counts_full_marks_in_whole_hundreds) {
    Engine_run run;
    // The m row gives full marks and the ! row weights. The sum is 80 * 2 + 150 * 1 + 70 * 2 = 450
    // and the divisor 1 * 2 + 2 * 1 + 1 * 2 = 6, so the average is 75.
    run.process(sj_lines({"F,KOTENA", "#,組,番,氏名,a,b,c", "m,,,,100,200,100", "!,,,,2,1,2", "$,1,1,x,80,150,70"}));
    EXPECT_EQ(run.store->students[1].weighted_sum, 450);
    EXPECT_EQ(run.store->students[1].average, 75.0);
    Engine_run divisor;
    // 150 marks count as one whole hundred, so the divisor is 3 and not 3.5: 350 / 3 = 116.67. An
    // average can therefore exceed 100.
    divisor.process(sj_lines({"F,KOTENA", "#,組,番,氏名,a,b,c", "m,,,,150,100,100", "$,1,1,x,150,100,100"}));
    EXPECT_EQ(divisor.store->students[1].weighted_full, 3);
    EXPECT_EQ(divisor.store->students[1].average, 116.67);
}

TEST(averages_and_ranks_test, no_weighted_full_marks_means_no_average) {
    Engine_run run;
    // 50 marks hold no whole hundred and the second subject weighs 0, so the divisor is 0 * 1 + 1
    // * 0 = 0. Even student 2, with two real scores, ends with status 2.
    run.process(sj_lines({"F,KOTENA", "#,組,番,氏名,a,b", "m,,,,50,100", "!,,,,1,0", "$,1,1,x,40,888", "$,1,2,y,40,90",
                          "$,1,3,z,10,999"}));
    ASSERT_EQ(run.result, Process_result::processed);
    const Score_store& s = *run.store;
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(s.students[i].status, 2) << i;
        EXPECT_EQ(s.students[i].average, EXCLUDED_AVERAGE) << i;
        EXPECT_EQ(s.students[i].class_rank, UNRANKED) << i;
    }
    EXPECT_EQ(s.examinee_count, 0);
    EXPECT_EQ(s.classes[1].average, NO_DATA_AVERAGE);
    EXPECT_EQ(s.cohort_average, NO_DATA_AVERAGE);
}

TEST(averages_and_ranks_test, class_values_and_missing_data) {
    std::vector<std::string> rows = {"F,KOTENA", "#,組,番,氏名,国,数"};
    // An 888 leaves the average to the remaining subject, whereas the 999 in class 2 excludes it.
    // Class 1 thus averages (1 + ... + 40) / 40 = 20.5 and class 2 has no average.
    for (int n = 1; n <= 40; ++n) rows.push_back("$,1," + std::to_string(n) + ",x," + std::to_string(n) + ",888");
    rows.push_back("$,2,1,y,999,50");
    rows.push_back("$,2,2,z,999,70");
    Engine_run run;
    run.process(sj_lines(rows));
    const Score_store& s = *run.store;
    // Student 41 is the first of class 2; with 40 takers a missing score ranks 41.
    EXPECT_EQ(s.students[41].subject_cohort_rank[0], 41);
    EXPECT_EQ(s.classes[2].subject_average[0], NO_DATA_AVERAGE);
    EXPECT_EQ(s.classes[2].subject_std_dev[0], NO_DATA_AVERAGE);
    // Students excluded from the average still count in the subjects they took: (50 + 70) / 2 =
    // 60.
    EXPECT_EQ(s.classes[2].subject_average[1], 60.0);
    EXPECT_EQ(s.classes[1].subject_average[1], NO_DATA_AVERAGE);
    EXPECT_EQ(s.classes[2].average, NO_DATA_AVERAGE);
    EXPECT_EQ(s.classes[2].std_dev, NO_DATA_AVERAGE);
    EXPECT_EQ(s.classes[1].average, 20.5);
    EXPECT_EQ(s.max_class_size, 40);
    EXPECT_EQ(s.subjects[0].average, 20.5);
}

TEST(averages_and_ranks_test, processing_twice_gives_the_same_store) {
    Engine_run run;
    const std::string demo = test::read_file(std::string(KOTENA_SOURCE_DIR) + "/samples/demo.csv");
    run.process(demo);
    // Without this, two refused runs could leave equal stores and pass.
    ASSERT_EQ(run.result, Process_result::processed);
    // The copy must be taken before the second run writes to the same store.
    auto first = std::make_unique<Score_store>(*run.store);
    run.process(demo);
    // Comparing raw bytes also covers unused slots, so anything the first run leaves behind in the
    // second shows up.
    EXPECT_EQ(std::memcmp(first.get(), run.store.get(), sizeof(Score_store)), 0);
}

}  // namespace
}  // namespace kotena
