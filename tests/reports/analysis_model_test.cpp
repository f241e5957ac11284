/*
 * Builds score stores from short score files and random ones, turns them into an Analysis and
 * checks its groups, columns and slips against worked numbers and the store's own statistics.
 * Group 0 is the cohort and group k the class at store index k. The overall column comes after the
 * subjects, so its index equals the subject count. A slip points back to its student by a
 * one-based index, and slip_column joins the slip to a column with its class and cohort figures.
 * Figures are compared by text where the printed form matters and by value where the exact number
 * does.
 */
#include "reports/analysis_model.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>

#include "data/analysis.h"
#include "data/rounding.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::sj;
using test::sj_lines;

TEST(analysis_model_test, each_figure_has_one_text) {
    const std::string mark = sj("未受験");
    struct Case {
        Figure figure;
        std::string text;
    };
    // Hundredths drop trailing zeros, so 56.9 stays "56.9" and 61.0 becomes "61", while tenths
    // keep their one decimal even for 50.0. A default Figure gives empty text, which is different
    // from a count of 0.
    const Case cases[] = {
        {Figure(), ""},
        {Figure::of_count(0), "0"},
        {Figure::of_count(887), "887"},
        {Figure::of_hundredths(58.98), "58.98"},
        {Figure::of_hundredths(56.9), "56.9"},
        {Figure::of_hundredths(61.0), "61"},
        {Figure::of_hundredths(0.0), "0"},
        {Figure::of_hundredths(116.67), "116.67"},
        {Figure::of_tenths(50.0), "50.0"},
        {Figure::of_tenths(62.2), "62.2"},
        {Figure::of_tenths(100.0), "100.0"},
        {Figure::of_tenths(-49.4), "-49.4"},
        {Figure::of_tenths(0.0), "0.0"},
        {Figure::of_mark(mark), mark},
    };
    for (const Case& c : cases) EXPECT_EQ(c.figure.text(), c.text) << c.text;
    // A mark carries no number, so its value reads as 0.0. Code that must tell it from a real zero
    // has to look at the kind.
    EXPECT_EQ(Figure::of_mark(mark).value(), 0.0);
    EXPECT_EQ(Figure::of_tenths(62.2).value(), 62.2);
}

// A 偏差値 is written from its whole number of tenths: the same text as fixed
// notation with one decimal gives, for every value round1 can leave.
TEST(analysis_model_test, tenths_are_written_as_fixed_notation_writes_them) {
    // Steps through -300.0 to 300.0 by tenths. Going through round1 gives the doubles the model
    // would hold, not merely the nearest result of the division.
    for (int t = -3000; t <= 3000; ++t) {
        const double x = round1(t / 10.0);
        char room[32];
        // to_chars writes no terminating null, so the string is built from the range up to
        // fixed.ptr. The longest text here, "-300.0", fits the buffer easily.
        const auto fixed = std::to_chars(room, room + sizeof room, x, std::chars_format::fixed, 1);
        ASSERT_EQ(Figure::of_tenths(x).text(), std::string(room, fixed.ptr)) << t;
    }
}

// Class 3 and 4 of the file: 国 (full marks 100), 数 (200), 体 (5), 選 (0).
const std::string four_subjects =
    sj_lines({"F,KOTENA", "#,組,番,氏名,国,数,体,選", "m,100,200,5,0", "$,3,1,甲,80,150,5,0", "$,3,2,乙,60,999,3,888",
              "$,4,1,丙,888,200,0,0", "$,4,2,丁,100,0,1,0", "$,4,3,戊,999,888,888,888"});

TEST(analysis_model_test, groups_columns_and_labels) {
    const auto store = test::processed_store(four_subjects);
    // The mode changes only the wording checked here. Both modes must give the same three groups
    // (the cohort and two classes) and the same five columns (four subjects and the overall one).
    for (const Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track}) {
        const bool grade = mode == Cohort_mode::grade;
        const Analysis a = analysis_model(*store, mode);
        EXPECT_EQ(a.words.cohort, sj(grade ? "学年" : "類型"));
        EXPECT_EQ(a.words.cohort_average, sj(grade ? "学年平均" : "類型平均"));
        EXPECT_EQ(a.words.cohort_rank, sj(grade ? "学年順位" : "類型順位"));
        ASSERT_EQ(a.groups.size(), 3u);
        EXPECT_EQ(a.groups[0].class_index, 0);
        EXPECT_EQ(a.groups[0].name, sj(grade ? "学年" : "類型"));
        EXPECT_EQ(a.groups[1].name, sj("３組"));
        EXPECT_EQ(a.groups[2].name, sj("４組"));
        ASSERT_EQ(a.columns.size(), 5u);
        EXPECT_EQ(a.subject_count(), 4u);
        EXPECT_EQ(a.columns[1].name, sj("数"));
        EXPECT_TRUE(a.overall_column().overall);
        EXPECT_EQ(a.overall_column().name, sj("総合"));
        EXPECT_EQ(a.overall_column().full_marks.kind(), Figure_kind::none);
    }
    const Analysis a = analysis_model(*store, Cohort_mode::grade);
    struct Labels {
        size_t column;
        std::vector<const char*> labels;
    };
    // A subject's full marks are cut into ten equal classes, the last also taking the full score:
    // 200 gives steps of 20 and a last class of 180 to 200. With full marks 5 a class is half a
    // mark wide, so those holding no whole score, such as 0.5 up to 1, are labelled with a dash.
    // The overall column is labelled to hundredths and its last class is open at the top.
    const Labels labels[] = {
        {0, {"0～9", "10～19", "20～29", "30～39", "40～49", "50～59", "60～69", "70～79", "80～89", "90～100"}},
        {1,
         {"0～19", "20～39", "40～59", "60～79", "80～99", "100～119", "120～139", "140～159", "160～179", "180～200"}},
        {2, {"0", "－", "1", "－", "2", "－", "3", "－", "4", "5"}},
        {4,
         {"0～9.99", "10～19.99", "20～29.99", "30～39.99", "40～49.99", "50～59.99", "60～69.99", "70～79.99",
          "80～89.99", "90～"}},
    };
    for (const Labels& l : labels) {
        ASSERT_TRUE(a.columns[l.column].distributed) << l.column;
        for (size_t c = 0; c < 10; ++c) EXPECT_EQ(a.columns[l.column].class_labels[c], sj(l.labels[c])) << l.column;
    }
    EXPECT_FALSE(a.columns[3].distributed);  // full marks 0
    // Three students score 0 in this subject, yet its counts stay zero in every group, because
    // full marks of 0 cannot be cut into classes.
    for (const Analysis_group& group : a.groups)
        for (int32_t count : group.columns[3].counts) EXPECT_EQ(count, 0);
}

TEST(analysis_model_test, group_figures_come_from_the_store_and_the_values) {
    const auto store = test::processed_store(four_subjects);
    const Analysis a = analysis_model(*store, Cohort_mode::grade);
    // 国 in the cohort: 80, 60, 100.
    const Group_column& language = a.cohort().columns[0];
    // The deviation divides by the number of takers, not by one less: 80, 60 and 100 lie 0, 20 and
    // 20 from their mean, and the root of 800 / 3 is 16.33.
    EXPECT_EQ(language.takers, 3);
    EXPECT_EQ(language.mean.text(), "80");
    EXPECT_EQ(language.deviation.text(), "16.33");
    EXPECT_EQ(language.highest.text(), "100");
    EXPECT_EQ(language.lowest.text(), "60");
    EXPECT_EQ(language.median.text(), "80");
    // 60 falls in class 6 and 80 in class 8. The full score of 100 would be class 10 by plain
    // division, but belongs to class 9.
    EXPECT_EQ(language.counts, (std::array<int32_t, 10>{0, 0, 0, 0, 0, 0, 1, 0, 1, 1}));
    // 数 in class 4: 200 and 0; its median the mean of the two.
    const Group_column& maths = a.groups[2].columns[1];
    EXPECT_EQ(maths.takers, 2);
    EXPECT_EQ(maths.median.text(), "100");
    EXPECT_EQ(maths.counts, (std::array<int32_t, 10>{1, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // 体 in the cohort: 5, 3, 0, 1 among full marks 5.
    EXPECT_EQ(a.cohort().columns[2].counts, (std::array<int32_t, 10>{1, 0, 1, 0, 0, 0, 1, 0, 0, 1}));
    // 総合 over the ranked students only: 甲, 丙 and 丁 (乙 has an absence,
    // 戊 no score at all).
    const Group_column& overall = a.cohort().columns[4];
    EXPECT_EQ(overall.takers, 3);
    // Compared by value, without a tolerance: the overall figures must be the store's own numbers,
    // not a second calculation that could differ in the last digit.
    EXPECT_EQ(overall.mean.value(), store->cohort_average);
    EXPECT_EQ(overall.deviation.value(), store->cohort_std_dev);
    int32_t counted = 0;
    for (int32_t count : overall.counts) counted += count;
    EXPECT_EQ(counted, 3);
    // Class 3 has one ranked student; class 4's 国 one taker.
    EXPECT_EQ(a.groups[1].columns[4].takers, 1);
    // One taker is enough for figures: the deviation is a real 0, not an empty figure as in a
    // group without takers.
    EXPECT_EQ(a.groups[1].columns[4].deviation.text(), "0");
    EXPECT_EQ(a.groups[2].columns[0].takers, 1);
}

TEST(analysis_model_test, a_group_without_values_shows_no_figures) {
    // Class 2 took no 国, and nobody in it is ranked.
    const auto store = test::processed_store(
        sj_lines({"F,KOTENA", "#,組,番,氏名,国,数", "$,1,1,甲,70,80", "$,2,1,乙,888,999", "$,2,2,丙,888,888"}));
    const Analysis a = analysis_model(*store, Cohort_mode::grade);
    // Column 0 is 国 and column 2 the overall column, which follows the two subjects.
    for (const size_t c : {size_t{0}, size_t{2}}) {
        const Group_column& empty = a.groups[2].columns[c];
        EXPECT_EQ(empty.takers, 0) << c;
        for (const Figure* f : {&empty.mean, &empty.deviation, &empty.highest, &empty.lowest, &empty.median})
            EXPECT_EQ(f->kind(), Figure_kind::none) << c;
        for (int32_t count : empty.counts) EXPECT_EQ(count, 0) << c;
    }
    // The slips show a class average of nothing there too.
    const Slip& slip = a.slips[1];
    EXPECT_EQ(slip_column(a, slip, 0).in_class.mean.kind(), Figure_kind::none);
    // The cohort's mean is that of 甲 alone, the only student with a score in 国.
    EXPECT_EQ(slip_column(a, slip, 0).in_cohort.mean.text(), "70");
}

TEST(analysis_model_test, slips_in_order_with_marks_for_what_has_no_score) {
    const auto store = test::processed_store(four_subjects);
    const Analysis a = analysis_model(*store, Cohort_mode::track);
    ASSERT_EQ(a.slips.size(), 5u);
    const char* names[] = {"甲", "乙", "丙", "丁", "戊"};
    for (size_t i = 0; i < 5; ++i) {
        // Student indexes start at 1, so the slip at position i belongs to student i + 1, in the
        // order of the file.
        EXPECT_EQ(a.slips[i].student, static_cast<int>(i) + 1);
        EXPECT_EQ(a.slips[i].name, sj(names[i]));
    }
    EXPECT_EQ(a.slips[0].class_label, sj("３"));
    EXPECT_EQ(a.slips[4].class_label, sj("４"));
    EXPECT_EQ(a.slips[4].number, 3);

    struct Case {
        size_t slip, subject;
        std::string score, class_rank, cohort_rank, deviation_value;
    };
    // In the input 999 stands for an absence and 888 for a subject not taken. Either gives a mark
    // in place of the score and leaves both ranks and the 偏差値 blank, whereas a score of 0 is
    // ranked like any other.
    const Case cases[] = {
        // 国 80 among 80, 60, 100 (mean 80): rank 1 of class 3, 2 of all.
        {0, 0, "80", "1", "2", "50.0"},
        {1, 1, sj("欠席"), "", "", ""},
        {2, 0, sj("未受験"), "", "", ""},
        {4, 0, sj("欠席"), "", "", ""},
        {4, 1, sj("未受験"), "", "", ""},
        // 数 200 among 150, 200, 0: mean 116.67, deviation 84.98: 59.8.
        {2, 1, "200", "1", "1", "59.8"},
        // 選 of full marks 0: everybody 0, 50.0.
        {3, 3, "0", "1", "1", "50.0"},
    };
    for (const Case& c : cases) {
        const Slip_subject& s = a.subject_of(a.slips[c.slip], c.subject);
        EXPECT_EQ(s.score().text(), c.score) << c.slip << "/" << c.subject;
        EXPECT_EQ(s.class_rank().text(), c.class_rank) << c.slip << "/" << c.subject;
        EXPECT_EQ(s.cohort_rank().text(), c.cohort_rank) << c.slip << "/" << c.subject;
        EXPECT_EQ(s.deviation_value().text(), c.deviation_value) << c.slip << "/" << c.subject;
    }

    struct Overall {
        size_t slip;
        Standing standing;
        std::string average, class_rank, cohort_rank;
        Figure_kind deviation_value;
    };
    // 甲's scores total 235, and 78.33 is 235 / 3. 乙's 60 and 3 total 63, which is divided by 1.
    // That fits 国 weighing one, 数 two and 体 nothing, with untaken or missed subjects left out of
    // the divisor. An absence still leaves an average but replaces the ranks with asterisks.
    // Without any score the average becomes asterisks too.
    const Overall lines[] = {
        {0, Standing::ranked, "78.33", "1", "2", Figure_kind::tenths},
        {1, Standing::some_absent, "63", "**", "***", Figure_kind::none},
        {4, Standing::no_score, "*****", "**", "***", Figure_kind::none},
    };
    for (const Overall& o : lines) {
        const Slip_overall& line = a.slips[o.slip].overall;
        EXPECT_EQ(line.standing, o.standing) << o.slip;
        EXPECT_EQ(line.average.text(), o.average) << o.slip;
        EXPECT_EQ(line.class_rank.text(), o.class_rank) << o.slip;
        EXPECT_EQ(line.cohort_rank.text(), o.cohort_rank) << o.slip;
        EXPECT_EQ(line.deviation_value.kind(), o.deviation_value) << o.slip;
    }
    EXPECT_EQ(slip_column(a, a.slips[0], 1).column.full_marks.text(), "200");
    EXPECT_EQ(slip_column(a, a.slips[0], 0).in_class.mean.text(), "70");
    EXPECT_EQ(slip_column(a, a.slips[0], 0).in_cohort.mean.text(), "80");
}

// Over random files: the counts add up to the takers, every value is in the
// class whose label holds it, the figures stay within the values, and the
// means and deviations are the class reports'.
TEST(analysis_model_test, random_files_hold_together) {
    // The fixed seed starts the generator from the same state on each execution, so a failing run
    // can be repeated.
    std::mt19937 random(28);
    for (int run = 0; run < 40; ++run) {
        test::Random_file_shape shape;
        // The two flags have periods of 2 and 3, so six runs in a row cover all four of their
        // combinations.
        shape.marks_and_weights = run % 2 == 0;
        shape.few_scores = run % 3 == 0;
        const auto store = test::processed_store(test::random_score_file(random, shape));
        const Analysis a = analysis_model(*store, Cohort_mode::grade);
        ASSERT_EQ(a.groups.size(), static_cast<size_t>(store->class_count) + 1);
        ASSERT_EQ(a.slips.size(), static_cast<size_t>(store->student_count));
        for (int s = 0; s < store->subject_count; ++s) {
            const Kamoku_data& subject = store->subjects[static_cast<size_t>(s)];
            const Group_column& cohort = a.cohort().columns[static_cast<size_t>(s)];
            EXPECT_EQ(cohort.takers, subject.taker_count);
            if (subject.taker_count > 0) {
                EXPECT_EQ(cohort.mean.value(), subject.average);
            }
            int32_t sum = 0;
            for (int32_t count : cohort.counts) sum += count;
            // Subjects with full marks 0 can have takers but no distribution, so their counts must
            // add up to 0 instead.
            EXPECT_EQ(sum, subject.full_marks > 0 ? subject.taker_count : 0);
            for (int k = 1; k <= store->class_count; ++k) {
                const Kumi_data& c = store->classes[static_cast<size_t>(k)];
                const Group_column& in_class = a.groups[static_cast<size_t>(k)].columns[static_cast<size_t>(s)];
                EXPECT_EQ(in_class.takers, c.takers[s]);
                // Without takers the figures are of kind none, so there is nothing to compare or
                // to put in order.
                if (c.takers[s] > 0) {
                    EXPECT_EQ(in_class.deviation.value(), c.subject_std_dev[s]);
                    EXPECT_LE(in_class.lowest.value(), in_class.median.value());
                    EXPECT_LE(in_class.median.value(), in_class.highest.value());
                }
            }
        }
        for (const Slip& slip : a.slips) {
            const Kojin_data& st = store->students[static_cast<size_t>(slip.student)];
            for (size_t s = 0; s < a.subject_count(); ++s) {
                const Slip_subject& mine = a.subject_of(slip, s);
                const Analysis_column& column = a.columns[s];
                // A score of kind count is a real one. Marks have no class to be counted in, and
                // neither do scores in a column that is not distributed.
                if (mine.score().kind() != Figure_kind::count || !column.distributed) continue;
                // The label of the class the score is counted in names it.
                const int c = score_class(st.scores[s], static_cast<int32_t>(column.full_marks.value()));
                // Going from score to class and back to the class's limits ties the two functions
                // together: out of 100, a score of 60 gives class 6, whose limits are 60 and 69.
                const Score_range range = class_scores(c, static_cast<int32_t>(column.full_marks.value()));
                EXPECT_GE(st.scores[s], range.low);
                EXPECT_LE(st.scores[s], range.high);
                EXPECT_EQ(mine.cohort_rank().value(), st.subject_cohort_rank[s]);
            }
            // The 偏差値 must be present exactly when the student's status is 0. The comparison of
            // two booleans catches a missing figure as well as a surplus one.
            EXPECT_EQ(slip.overall.deviation_value.kind() == Figure_kind::tenths, st.status == 0);
        }
    }
}

}  // namespace
}  // namespace kotena
