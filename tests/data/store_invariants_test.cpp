// The invariants of a processed store on random sound files.
#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>

#include "data/store_dump.h"
#include "engine_fixture.h"

namespace kotena {
namespace {

// Runs 40 random files through the engine and checks that the ranges, counts, ranks, score copies
// and ordered lists of each store agree with one another. The seed is fixed, so a failing round
// can be repeated.
TEST(store_invariants_test, ranges_counts_ranks_and_lists_hold) {
    std::mt19937 random(99);
    for (int round = 0; round < 40; ++round) {
        test::Engine_run run;
        const std::string file = test::random_score_file(random);
        ASSERT_EQ(run.process(file), Process_result::processed);
        const Score_store& s = *run.store;
        SCOPED_TRACE("round " + std::to_string(round));
        // Class ranges partition 1..student_count in ascending k.
        int next = 1, sizes = 0, examinees = 0;
        // next holds the student at which the coming class must start. With classes of 3 and 2
        // students the ranges are 1 to 3 and 4 to 5, and next ends at 6. A gap or an overlap
        // breaks the first assertion.
        for (int k = 1; k <= s.class_count; ++k) {
            const Kumi_data& c = s.classes[static_cast<size_t>(k)];
            ASSERT_EQ(s.class_first[static_cast<size_t>(k)], next);
            ASSERT_EQ(c.size, s.class_last[static_cast<size_t>(k)] - s.class_first[static_cast<size_t>(k)] + 1);
            ASSERT_LE(c.size, MAX_CLASS_SIZE);
            next = s.class_last[static_cast<size_t>(k)] + 1;
            sizes += c.size;
            examinees += c.present_count;
            std::vector<int> own;
            for (int i = s.class_first[static_cast<size_t>(k)]; i <= s.class_last[static_cast<size_t>(k)]; ++i) {
                own.push_back(i);
                const Kojin_data& st = s.students[static_cast<size_t>(i)];
                ASSERT_EQ(st.class_no, k);
                // Status 0 marks a student who has ranks. With any other status both ranks must be
                // UNRANKED, so no student is ranked in the class but not in the cohort.
                if (st.status == 0) {
                    ASSERT_GE(st.class_rank, 1);
                    ASSERT_LE(st.class_rank, c.size);
                    ASSERT_GE(st.cohort_rank, 1);
                    ASSERT_LE(st.cohort_rank, s.examinee_count);
                } else {
                    ASSERT_EQ(st.class_rank, UNRANKED);
                    ASSERT_EQ(st.cohort_rank, UNRANKED);
                }
                // Each score is held twice, under the student and under the subject, and code that
                // changes one copy must change the other.
                for (int sub = 0; sub < s.subject_count; ++sub)
                    ASSERT_EQ(st.scores[sub], s.subjects[static_cast<size_t>(sub)].scores_by_student[i]);
            }
            // Every ordered list is a permutation of the class.
            auto is_permutation = [&](const int32_t* list) {
                // Lists are filled from index 1, so entry 0 is skipped. own was collected in
                // ascending order, so sorting the copy is enough to expose a student who is
                // missing or listed twice.
                std::vector<int> sorted(list + 1, list + 1 + c.size);
                std::sort(sorted.begin(), sorted.end());
                return sorted == own;
            };
            ASSERT_TRUE(is_permutation(c.by_average));
            ASSERT_TRUE(is_permutation(c.by_cohort_rank));
            ASSERT_TRUE(is_permutation(c.by_class_rank));
            for (int sub = 0; sub < s.subject_count; ++sub) ASSERT_TRUE(is_permutation(c.by_subject[sub]));
        }
        // The loop shows that classes join up without gaps; this shows that the last one also
        // reaches the last student.
        ASSERT_EQ(s.class_last[static_cast<size_t>(s.class_count)], s.student_count);
        ASSERT_EQ(sizes, s.student_count);
        ASSERT_EQ(examinees, s.examinee_count);

        // Processing again from the same records gives the same store.
        auto first = std::make_unique<Score_store>(s);
        // s refers to the store being processed again, which is why the first result had to be
        // copied beforehand. A tally that added to its old value instead of starting over would
        // make the bytes differ.
        run.process(file);
        ASSERT_EQ(std::memcmp(first.get(), run.store.get(), sizeof(Score_store)), 0);
    }
}

// A store may hold anything an earlier run or an earlier use of its memory
// left; a run must set every record before it reads one, so the result is
// a fresh store's.
TEST(store_invariants_test, a_store_holding_leftovers_ends_a_run_as_a_fresh_one_would) {
    std::mt19937 random(5);
    const std::string file = test::random_score_file(random);
    test::Engine_run fresh;
    ASSERT_EQ(fresh.process(file), Process_result::processed);
    test::Engine_run used;
    // The fill bytes are not zero, so a record that is read before it is set does not pass for an
    // empty one. The start index 3 and the count 41 below are wrong but plausible values.
    std::memset(used.store->students.data(), 0x5A, sizeof used.store->students);
    std::memset(used.store->subjects.data(), 0xA5, sizeof used.store->subjects);
    std::memset(used.store->classes.data(), 0x77, sizeof used.store->classes);
    used.store->class_first.fill(3);
    used.store->examinee_count = 41;
    ASSERT_EQ(used.process(file), Process_result::processed);
    std::ostringstream expected, got;
    // Comparing dumps covers just what dump_store writes, whereas the test above compares raw
    // bytes.
    dump_store(*fresh.store, expected);
    dump_store(*used.store, got);
    EXPECT_EQ(got.str(), expected.str());
}

}  // namespace
}  // namespace kotena
