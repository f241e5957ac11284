/*
 * Checks the pass that reads a score file, stores its rows and logs structural faults before any
 * results are computed. Most tests write a small file, run the engine on it and compare the whole
 * log byte for byte, so a missing, extra or reordered entry fails. Others look at what was stored,
 * at the limits on students and subjects, and at the return values when the score file or the log
 * cannot be opened.
 */
#include "data/validation_pass.h"

#include <unistd.h>

#include <vector>

#include "engine_fixture.h"

namespace kotena {
namespace {

using test::Engine_run;
using test::log_of;
using test::sj;
using test::sj_lines;

// Each fault of the structure check, with the exact entries it logs.
TEST(validation_pass_test, structure_faults_are_logged_exactly) {
    // file holds the rows of the score file, and entries the expected log texts in the order they
    // must appear.
    struct Case {
        const char* what;
        std::vector<std::string> file;
        std::vector<std::string> entries;
    };
    // The blank cells at the start of a weight or full marks row are not counted, so the first
    // case has 2 weights for 3 subjects. Row numbers in the log start at 1 and include comment
    // rows: the short row after the comment is row 5. The sound row 6 is faulted too because its
    // cell count differs from that of the student row before it.
    const Case cases[] = {
        {"fewer weights than subjects",
         {"F,KOTENA", "#,組,番,氏名,国,数,英", "!,,,,1,2", "$,1,1,甲,1,2,3"},
         {"ウエイト数(!行) 2 が科目数と異なる。"}},
        {"more full marks than subjects",
         {"F,KOTENA", "#,組,番,氏名,国", "M,,,,100,200", "$,1,1,甲,1"},
         {"満点値数(m行) 2 が科目数と異なる。"}},
        {"a weight row before the subject row",
         {"F,KOTENA", "!,1", "#,組,番,氏名,国", "$,1,1,甲,1"},
         {"ウエイト数(!行) 1 が科目数と異なる。"}},
        {"one row with a missing cell faults itself and the next row",
         {"F,KOTENA", "#,組,番,氏名,国,数", "$,1,1,甲,1,2", "%,comment", "$,1,2,乙,1", "$,1,3,丙,1,2"},
         {"score.csv 5 行目のデータ数が不正。", "score.csv 6 行目のデータ数が不正。"}},
        {"a deviant last row faults once",
         {"F,KOTENA", "#,組,番,氏名,国,数", "$,1,1,甲,1,2", "$,1,2,乙,1,2,3"},
         {"score.csv 4 行目のデータ数が不正。"}},
        {"no subject row", {"F,KOTENA", "$,1,1,甲,1"}, {"科目数(#行) 0 が不適切である。"}},
        {"a subject row without names", {"F,KOTENA", "#,組,番,氏名", "$,1,1,甲"}, {"科目数(#行) 0 が不適切である。"}},
        {"no student row", {"F,KOTENA", "#,組,番,氏名,国"}, {"生徒数($行) 0 が不適切である。"}},
        {"only an F row", {"F,KOTENA"}, {"科目数(#行) 0 が不適切である。", "生徒数($行) 0 が不適切である。"}},
        {"full marks that collide with the codes, in field order",
         {"F,KOTENA", "#,組,番,氏名,国,数,英", "m,,,,888,100,-1", "$,1,1,甲,1,2,3"},
         {"満点値(m行) 888 が不適切である。", "満点値(m行) -1 が不適切である。"}},
        {"weights out of range after the count fault",
         {"F,KOTENA", "#,組,番,氏名,国,数", "!,,,,1000,-2,1", "$,1,1,甲,1,2"},
         {"ウエイト数(!行) 3 が科目数と異なる。", "ウエイト(!行) 1000 が不適切である。",
          "ウエイト(!行) -2 が不適切である。"}},
    };
    for (const Case& c : cases) {
        Engine_run run;
        run.process(sj_lines(c.file));
        EXPECT_EQ(run.result, Process_result::faults) << c.what;
        std::string expected;
        // An entry has a line break before and after its text, so two entries in a row are
        // separated by an empty line.
        for (const auto& entry : c.entries) expected += "\r\n" + sj(entry) + "\r\n";
        EXPECT_TRUE(test::same_bytes(expected, run.log())) << c.what;
    }
}

TEST(validation_pass_test, rows_are_read_and_stored) {
    Engine_run run;
    // The first subject name takes 8 bytes and is stored as its first three characters, 6 bytes.
    // The 888 lies above the full marks of 100, yet the run must not treat it as a fault.
    run.process(sj_lines({"F,KOTENA", "#,組,番,氏名,国語表現,数学,英語", "m,,,,50,200,100", "$,1,1,甲,40,150,888"}));
    ASSERT_EQ(run.result, Process_result::processed);
    EXPECT_EQ(run.store->subject_count, 3);
    EXPECT_EQ(std::string(run.store->subjects[0].name), sj("国語表"));
    EXPECT_EQ(run.store->subjects[1].full_marks, 200);
    EXPECT_EQ(run.store->subjects[2].weight, 1);  // no ! row: weights stay 1
    EXPECT_EQ(run.store->student_count, 1);
}

TEST(validation_pass_test, weights_short_of_the_subjects_are_stored_as_far_as_given) {
    Engine_run run;
    // Eleven subjects get ten weights. The last weight given is 3 so that its place can be
    // recognised: it must land at index 9, while index 10 keeps its starting weight of 1. The
    // values are stored even though the count is logged as a fault.
    std::vector<std::string> file = {"F,KOTENA", "#,組,番,氏名,a,b,c,d,e,f,g,h,i,j,k", "!,,,,2,2,2,2,2,2,2,2,2,3",
                                     "$,1,1,x,1,1,1,1,1,1,1,1,1,1,1"};
    run.process(sj_lines(file));
    EXPECT_TRUE(test::same_bytes(log_of({"ウエイト数(!行) 10 が科目数と異なる。"}), run.log()));
    EXPECT_EQ(run.store->subjects[9].weight, 3);
    EXPECT_EQ(run.store->subjects[10].weight, 1);
}

// Builds a sound file of the given size in which every score is 50.
std::string file_with(int subjects, int students) {
    std::string header = "#,組,番,氏名";
    std::string scores;
    for (int s = 0; s < subjects; ++s) {
        header += ",s" + std::to_string(s);
        scores += ",50";
    }
    std::string out = "F,KOTENA\r\n" + header + "\r\n";
    for (int i = 0; i < students; ++i) {
        // Classes fill up with 50 students each: i = 49 is number 50 of class 1 and i = 50 is
        // number 1 of class 2. Student 601 therefore opens class 13 instead of overfilling a
        // class, and the limit on the total is the only one reported.
        const int k = i / 50 + 1;
        out += "$," + std::to_string(k) + "," + std::to_string(i % 50 + 1) + ",name" + scores + "\r\n";
    }
    return out;
}

TEST(validation_pass_test, limits_of_students_and_subjects) {
    struct Case {
        int subjects, students;
        std::string entries;
    };
    // The first case sits exactly on both limits and must pass. An empty entries string also means
    // that the run is expected to end as processed.
    const Case cases[] = {
        {25, 600, ""},
        {25, 601, log_of({"生徒総数が上限 600 を超えている。"})},
        {26, 10, log_of({"科目数が上限 25 を超えている。"})},
    };
    for (const Case& c : cases) {
        Engine_run run;
        run.process(file_with(c.subjects, c.students));
        EXPECT_TRUE(test::same_bytes(c.entries, run.log())) << c.subjects << " subjects, " << c.students;
        EXPECT_EQ(run.result, c.entries.empty() ? Process_result::processed : Process_result::faults);
    }
}

TEST(validation_pass_test, a_second_run_appends_the_same_faults_again) {
    Engine_run run;
    const std::string file = sj_lines({"F,KOTENA", "#,組,番,氏名,国", "!,,,,1,2", "$,1,1,甲,1"});
    run.process(file);
    run.process(file);
    const std::string one = log_of({"ウエイト数(!行) 2 が科目数と異なる。"});
    // The log must hold both runs in full, so the second one may neither truncate the file nor
    // leave out an entry that is already there.
    EXPECT_TRUE(test::same_bytes(one + one, run.log()));
}

TEST(validation_pass_test, a_missing_file_cannot_be_opened_and_logs_nothing) {
    Engine_run run;
    Error_log log(run.dir.path("Error.txt"));
    // A score file that cannot be opened gives 1, which process_score_file turns into cannot_open.
    // Setting up the log must not create its file, since there is nothing to write.
    EXPECT_EQ(validate_score_file(*run.store, score_file_at(run.dir.path("gone.csv")), log), 1);
    EXPECT_FALSE(test::file_exists(run.dir.path("Error.txt")));
    EXPECT_EQ(process_score_file(*run.store, score_file_at(run.dir.path("gone.csv")), log),
              Process_result::cannot_open);
}

TEST(validation_pass_test, an_unwritable_log_still_reports_the_fault) {
    Engine_run run;
    test::write_file(run.dir.path("score.csv"), sj_lines({"F,KOTENA", "#,組,番,氏名,国", "!,,,,1,2", "$,1,1,甲,1"}));
    // The folder does not exist, so the log cannot be created, while the score file itself is
    // readable. The result must therefore be -1 and not the 1 of a score file that cannot be
    // opened.
    Error_log log(run.dir.path("no-such-folder/Error.txt"));
    EXPECT_EQ(validate_score_file(*run.store, score_file_at(run.dir.path("score.csv")), log), -1);
}

TEST(validation_pass_test, a_log_planted_as_a_symbolic_link_is_not_followed) {
    Engine_run run;
    test::write_file(run.dir.path("victim.txt"), "keep");
    ASSERT_EQ(::symlink(run.dir.path("victim.txt").c_str(), run.dir.path("Error.txt").c_str()), 0);
    // Two weights and two full marks for one subject give the run faults to log. The run must
    // still report them, and the file behind the link must keep its content, neither emptied nor
    // extended.
    const std::string file = sj_lines({"F,KOTENA", "#,組,番,氏名,国", "!,,,,1,2", "m,,,,5,6", "$,1,1,甲,1"});
    EXPECT_EQ(run.process(file), Process_result::faults);
    EXPECT_EQ(test::read_file(run.dir.path("victim.txt")), "keep");
}

}  // namespace
}  // namespace kotena
