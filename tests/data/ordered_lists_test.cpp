// The ranks and ordered lists against the plain procedures they must equal,
// on random files full of ties.
#include <random>
#include <vector>

#include "engine_fixture.h"

namespace kotena {
namespace {

// The literal exchange sort and the move of excluded entries.
template <typename Key>
std::vector<int> plain_order(std::vector<int> list, Key key, bool descending, bool move_excluded, double excluded) {
    // The sort is not stable, and the order it leaves ties in is part of what the lists must
    // reproduce. Descending, the keys 5a, 5b, 9 become 9, 5b, 5a, because 9 changes places with
    // 5a; a stable sort would keep 5a before 5b.
    const int n = static_cast<int>(list.size());
    for (int u = 0; u < n; ++u)
        for (int v = u; v < n; ++v)
            if (descending ? key(list[u]) < key(list[v]) : key(list[u]) > key(list[v])) std::swap(list[u], list[v]);
    if (move_excluded)
        for (int u = 0; u < n; ++u) {
            if (key(list[u]) != excluded) continue;
            for (int v = u; v < n; ++v)
                if (key(list[v]) != excluded) {
                    // A swap and not a shift, so the excluded entries may change their order: X1,
                    // X2, X3, 7 becomes 7, X2, X3, X1.
                    std::swap(list[u], list[v]);
                    break;
                }
        }
    return list;
}

TEST(ordered_lists_test, lists_and_ranks_equal_the_plain_procedures) {
    // The fixed seed makes a failing round come out the same on the next run.
    std::mt19937 random(12345);
    for (int round = 0; round < 30; ++round) {
        test::Engine_run run;
        test::Random_file_shape shape;
        shape.classes = 1 + round % 4;
        shape.subjects = 1 + round % 3;
        shape.largest_class = MAX_CLASS_SIZE;
        shape.few_scores = true;
        shape.missing_one_in = 20;
        ASSERT_EQ(run.process(test::random_score_file(random, shape)), Process_result::processed);
        const Score_store& s = *run.store;
        auto st = [&](int i) -> const Kojin_data& { return s.students[static_cast<size_t>(i)]; };
        for (int i = 1; i <= s.student_count; ++i) {
            // Only students of status 0 are ranked, so others are neither checked here nor counted
            // as better below.
            if (st(i).status != 0) continue;
            int better_cohort = 0, better_class = 0;
            for (int j = 1; j <= s.student_count; ++j)
                if (st(j).status == 0 && st(j).average > st(i).average) {
                    ++better_cohort;
                    better_class += st(j).class_no == st(i).class_no;
                }
            // The rank is one more than the number of strictly better students, so ties share a
            // rank: averages 80, 70, 70, 60 rank 1, 2, 2, 4.
            ASSERT_EQ(st(i).cohort_rank, better_cohort + 1);
            ASSERT_EQ(st(i).class_rank, better_class + 1);
        }
        for (int k = 1; k <= s.class_count; ++k) {
            const Kumi_data& c = s.classes[static_cast<size_t>(k)];
            std::vector<int> file_order;
            // A class is one unbroken range of students, and this file order is the starting order
            // that decides how ties end up.
            for (int i = s.class_first[static_cast<size_t>(k)]; i <= s.class_last[static_cast<size_t>(k)]; ++i)
                file_order.push_back(i);
            auto list = [&](const int32_t* positions) {
                // Entry 0 of a position list is not used; the class's students are in entries 1 to
                // its size.
                return std::vector<int>(positions + 1, positions + 1 + c.size);
            };
            EXPECT_EQ(list(c.by_average),
                      plain_order(
                          file_order, [&](int i) { return st(i).average; }, true, true, EXCLUDED_AVERAGE));
            // Rank lists are ascending and move nothing to the end, so the last argument has no
            // effect here.
            EXPECT_EQ(list(c.by_cohort_rank),
                      plain_order(
                          file_order, [&](int i) { return double(st(i).cohort_rank); }, false, false, 0));
            EXPECT_EQ(list(c.by_class_rank),
                      plain_order(
                          file_order, [&](int i) { return double(st(i).class_rank); }, false, false, 0));
            for (int sub = 0; sub < s.subject_count; ++sub) {
                EXPECT_EQ(list(c.by_subject[sub]),
                          plain_order(
                              file_order, [&](int i) { return double(st(i).scores[sub]); }, true, true, NO_SCORE));
                for (int i : file_order) {
                    int better = 0, takers = 0;
                    for (int j : file_order)
                        if (st(j).scores[sub] != NO_SCORE) {
                            ++takers;
                            better += st(j).scores[sub] > st(i).scores[sub];
                        }
                    // Students without a score share the place after the last taker: with 3 takers
                    // they all get 4.
                    ASSERT_EQ(st(i).subject_class_rank[sub], st(i).scores[sub] == NO_SCORE ? takers + 1 : better + 1);
                }
            }
            // The expectations above do not stop the test, so this ends it after the first class
            // that differs instead of repeating the failure over the remaining rounds.
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace kotena
