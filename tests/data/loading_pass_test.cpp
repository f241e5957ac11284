#include "data/loading_pass.h"

#include <vector>

#include "engine_fixture.h"

namespace kotena {
namespace {

using test::Engine_run;
using test::log_of;
using test::sj;
using test::sj_lines;

// The rows are joined and converted by sj_lines, so callers write them in UTF-8. Student row r
// stands on line r + 2.
std::string two_subject_file(const std::vector<std::string>& student_rows, const std::string& marks_row = "") {
    std::vector<std::string> file = {"F,KOTENA", "#,組,番,氏名,国,数"};
    if (!marks_row.empty()) file.push_back(marks_row);
    file.insert(file.end(), student_rows.begin(), student_rows.end());
    return sj_lines(file);
}

// Rows of the given (class number, row count) runs, in that order.
std::vector<std::string> class_runs(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<std::string> rows;
    for (const auto& [k, count] : runs)
        for (int n = 1; n <= count; ++n) rows.push_back("$," + std::to_string(k) + "," + std::to_string(n) + ",x,1,2");
    return rows;
}

// Every fault of the $ rows, with the exact entries in the order they come.
TEST(loading_pass_test, row_faults_are_logged_exactly) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> entries;
    };
    // Within a row the entries come in a fixed order: class number, then one entry for each bad
    // score, then the field count. The limits on classes and class sizes come after the rows, as
    // they need the whole file. In the last case the class numbers span the full 32-bit range, so
    // the distance from the first class to the third does not fit in 32 bits.
    const Case cases[] = {
        {"score above full marks and a negative score in one row",
         two_subject_file({"$,1,1,甲,101,-1", "$,1,2,乙,100,0"}),
         {"score.csv 3 行目の得点が不適切である。", "score.csv 3 行目の得点が不適切である。"}},
        {"full marks of 50 make 60 a fault",
         two_subject_file({"$,1,1,甲,50,60"}, "m,,,,50,50"),
         {"score.csv 4 行目の得点が不適切である。"}},
        {"unreadable and huge scores",
         two_subject_file({"$,1,1,甲,abc,2147483648"}),
         {"score.csv 3 行目の得点が不適切である。", "score.csv 3 行目の得点が不適切である。"}},
        {"a mistyped score, once even when out of range too",
         two_subject_file({"$,1,1,甲,8O,150x", "$,1,2,乙,888x,+50"}),
         {"score.csv 3 行目の得点が不適切である。", "score.csv 3 行目の得点が不適切である。",
          "score.csv 4 行目の得点が不適切である。"}},
        {"a mistyped score between the class fault and the short row's",
         two_subject_file({"$,1,1,甲,1", "$,3,1,乙,1O"}),
         {"score.csv 3 行目のデータ数が不正。", "score.csv 4 行目の組番号が不適切である。",
          "score.csv 4 行目の得点が不適切である。", "score.csv 4 行目のデータ数が不正。"}},
        {"a class number below the first class",
         two_subject_file({"$,3,1,甲,1,2", "$,2,1,乙,1,2"}),
         {"score.csv 4 行目の組番号が不適切である。"}},
        {"a gap between classes, before the row's score faults",
         two_subject_file({"$,1,1,甲,1,2", "$,3,1,乙,1,200"}),
         {"score.csv 4 行目の組番号が不適切である。", "score.csv 4 行目の得点が不適切である。"}},
        {"a class that comes back after another",
         two_subject_file({"$,1,1,甲,1,2", "$,2,1,乙,1,2", "$,1,2,丙,1,2"}),
         {"score.csv 5 行目の組番号が不適切である。"}},
        {"negative class numbers in order are sound", two_subject_file({"$,-1,1,甲,1,2", "$,0,1,乙,1,2"}), {}},
        {"a jump past the class limit is out of order and too many classes",
         two_subject_file(class_runs({{1, 1},
                                      {2, 1},
                                      {3, 1},
                                      {4, 1},
                                      {5, 1},
                                      {6, 1},
                                      {7, 1},
                                      {8, 1},
                                      {9, 1},
                                      {10, 1},
                                      {11, 1},
                                      {12, 1},
                                      {13, 1},
                                      {20, 1}})),
         {"score.csv 16 行目の組番号が不適切である。", "組数が上限 13 を超えている。"}},
        {"a row out of order counts toward its class's size",
         two_subject_file(class_runs({{1, 51}, {2, 1}, {1, 1}})),
         {"score.csv 55 行目の組番号が不適切である。", "生徒数が上限を超えている組（ 1 組）がある。"}},
        {"too many classes and too many students in a class, in that order",
         two_subject_file(class_runs({{1, 1},
                                      {2, 1},
                                      {3, 52},
                                      {4, 1},
                                      {5, 1},
                                      {6, 1},
                                      {7, 1},
                                      {8, 1},
                                      {9, 1},
                                      {10, 1},
                                      {11, 1},
                                      {12, 1},
                                      {13, 1},
                                      {14, 1}})),
         {"組数が上限 13 を超えている。", "生徒数が上限を超えている組（ 3 組）がある。"}},
        {"the lowest class number",
         two_subject_file({"$,-2147483648,1,甲,1,2", "$,-2147483647,1,乙,1,2", "$,2147483647,1,丙,1,2"}),
         {"score.csv 5 行目の組番号が不適切である。", "組数が上限 13 を超えている。"}},
    };
    for (const Case& c : cases) {
        Engine_run run;
        run.process(c.file);
        // Each entry is an empty line followed by the text and CR LF. The comparison covers the
        // whole log, so an extra, missing or swapped entry fails the case.
        std::string expected;
        for (const auto& entry : c.entries) expected += "\r\n" + sj(entry) + "\r\n";
        EXPECT_TRUE(test::same_bytes(expected, run.log())) << c.what;
        EXPECT_EQ(run.result, c.entries.empty() ? Process_result::processed : Process_result::faults) << c.what;
    }
}

TEST(loading_pass_test, a_short_row_is_a_fault_after_its_score_faults) {
    // Every row short: the validation pass sees equal counts, the loading pass does not.
    Engine_run run;
    // Both rows have one score for two subjects. The first gets two entries, as 101 is also above
    // the full marks of 100; the second gets only the entry for its count.
    run.process(two_subject_file({"$,1,1,甲,101", "$,1,2,乙,5"}));
    EXPECT_TRUE(test::same_bytes(log_of({"score.csv 3 行目の得点が不適切である。", "score.csv 3 行目のデータ数が不正。",
                                         "score.csv 4 行目のデータ数が不正。"}),
                                 run.log()));
    Engine_run bare;
    // A row of nothing but its kind has no class number to read, which is logged as a class fault
    // before the short count.
    bare.process(two_subject_file({"$"}));
    EXPECT_TRUE(test::same_bytes(
        log_of({"score.csv 3 行目の組番号が不適切である。", "score.csv 3 行目のデータ数が不正。"}), bare.log()));
}

// The first class in the file becomes class 1 of the store, whatever its number. Here classes 4 to
// 8 are stored as 1 to 5, but the entry for the crowded class still gives the file's number, 6.
TEST(loading_pass_test, classes_are_numbered_from_the_first_row) {
    std::vector<std::string> rows;
    for (int k = 4; k <= 8; ++k)
        for (int n = 1; n <= (k == 6 ? 52 : 2); ++n)
            rows.push_back("$," + std::to_string(k) + "," + std::to_string(n) + ",x,1,2");
    Engine_run run;
    run.process(two_subject_file(rows));
    EXPECT_TRUE(test::same_bytes(log_of({"生徒数が上限を超えている組（ 6 組）がある。"}), run.log()));
    // One less than the first class number, so that file number minus base is the stored number: 4
    // - 3 = 1 and 8 - 3 = 5. These fields are filled even though the run ends in faults.
    EXPECT_EQ(run.store->class_base, 3);
    EXPECT_EQ(run.store->class_count, 5);
    EXPECT_EQ(run.store->students[1].class_no, 1);
    // Students are stored from index 1, so the row count, here 2 + 2 + 52 + 2 + 2 = 60, is the
    // index of the last one.
    EXPECT_EQ(run.store->students[rows.size()].class_no, 5);
}

TEST(loading_pass_test, class_limits) {
    struct Case {
        int classes, per_class;
        std::string entries;
    };
    // The largest sizes that pass, and one class too many: 13 classes, 51 students in a class, and
    // 12 x 50 = 600 students in all.
    const Case cases[] = {
        {13, 2, ""},
        {14, 2, log_of({"組数が上限 13 を超えている。"})},
        {2, 51, ""},
        {12, 50, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows;
        for (int k = 1; k <= c.classes; ++k)
            for (int n = 1; n <= c.per_class; ++n)
                rows.push_back("$," + std::to_string(k) + "," + std::to_string(n) + ",x,1,2");
        Engine_run run;
        run.process(two_subject_file(rows));
        EXPECT_TRUE(test::same_bytes(c.entries, run.log())) << c.classes << " x " << c.per_class;
    }
}

TEST(loading_pass_test, rows_fill_students_statuses_and_class_ranges) {
    Engine_run run;
    // In scores, 888 and 999 are codes and not marks, which is why they raise no fault although
    // they are above the full marks of 100.
    run.process(sj_lines({"F,KOTENA", "#,組,番,氏名,国,数,英", "$,2,1,甲,80,888,70", "$,2,2,乙,999,888,888",
                          "$,2,3,丙,50,999,888", "$,3,1,丁,100,0,1", "%,end"}));
    ASSERT_EQ(run.result, Process_result::processed);
    const Score_store& s = *run.store;
    EXPECT_EQ(s.student_count, 4);
    EXPECT_EQ(s.class_count, 2);
    // Both ends of a class range are inclusive: class 2 has a single student, so its first and
    // last are both 4.
    EXPECT_EQ(s.class_first[1], 1);
    EXPECT_EQ(s.class_last[1], 3);
    EXPECT_EQ(s.class_first[2], 4);
    EXPECT_EQ(s.class_last[2], 4);
    EXPECT_EQ(s.students[1].status, 0);  // real scores and 888
    EXPECT_EQ(s.students[2].status, 2);  // 999 and 888 only
    EXPECT_EQ(s.students[3].status, 1);  // real scores and a 999
    EXPECT_EQ(s.students[1].scores[1], NO_SCORE);
    EXPECT_EQ(s.students[1].taking[1], 0);
    EXPECT_EQ(s.students[1].taking[2], 1);
    // The same score is also kept by subject. The subject index starts at 0 and the student index
    // at 1, so this is the third score of the first row.
    EXPECT_EQ(s.subjects[2].scores_by_student[1], 70);
    // Nobody in the first class has a real score in the second subject (888, 888, 999), so it does
    // not count as taken. In the other class a score of 0 is enough, as 0 is a real score.
    EXPECT_EQ(s.classes[1].subject_taken[1], 0);
    EXPECT_EQ(s.classes[2].subject_taken[1], 1);
    EXPECT_EQ(std::string(s.students[4].name), sj("丁"));
    // Both codes are stored as NO_SCORE; only the absences (999) are marked.
    EXPECT_EQ(s.students[1].absent_mask, 0);
    // Bit s stands for subject s: a 999 in the first subject gives 0b001, one in the second 0b010.
    // The 888s of the same rows set no bit.
    EXPECT_EQ(s.students[2].absent_mask, 0b001);
    EXPECT_EQ(s.students[3].absent_mask, 0b010);
    EXPECT_EQ(s.students[4].absent_mask, 0);
}

TEST(loading_pass_test, names_and_extra_scores_stay_inside_their_fields) {
    std::string scores;
    // Five more scores than the 25 subjects of the header. Each is within the full marks, so the
    // row is sound and only where the values are stored is at stake.
    for (int s = 0; s < 30; ++s) scores += ",7";
    std::string header = "#,組,番,氏名";
    for (int s = 0; s < 25; ++s) header += ",s";
    Engine_run run;
    const std::string long_name(40, 'n');
    run.process(sj_lines({"F,KOTENA", header, "$,1,1," + long_name + scores}));
    ASSERT_EQ(run.result, Process_result::processed);
    // A name of 40 bytes is cut to the 27 the field keeps, without a log entry.
    EXPECT_EQ(std::string(run.store->students[1].name), std::string(27, 'n'));
    EXPECT_EQ(run.store->students[1].scores[24], 7);
    EXPECT_EQ(run.store->students[1].subject_cohort_rank[0], 1);
}

// Cuts where the double-byte character at the limit has a lead byte at an
// edge of the lead ranges (0x81 as in the full-width space that pads names),
// beside bytes just outside them, which stand alone.
TEST(loading_pass_test, names_are_cut_whole_at_the_edges_of_the_lead_byte_ranges) {
    struct Case {
        std::string tail;  // the bytes at the limit
        bool lead;         // a lead byte with its trail, else two single bytes
    };
    const Case cases[] = {
        {"\x81\x40", true},  {"\x9F\x40", true},  {"\xE0\x40", true},  {"\xFC\x40", true},
        {"\x80\x40", false}, {"\xA0\x40", false}, {"\xDF\x40", false}, {"\xFD\x40", false},
    };
    for (const Case& c : cases) {
        // The cast through unsigned char makes the trace show 0x81 as 129; where char is signed it
        // would otherwise be a negative number.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.tail[0])));
        // Subject names keep 6 bytes, student names 27: the pair either starts at
        // the last byte (a lead goes with it) or ends on the limit (kept whole).
        const std::string subjects[] = {"abcde" + c.tail, "abcd" + c.tail};
        // The first of each pair is one byte too long (5 + 2 = 7 and 26 + 2 = 28), the second fits
        // exactly (6 and 27). Only the first may lose bytes.
        const std::string students[] = {std::string(26, 'n') + c.tail, std::string(25, 'n') + c.tail};
        Engine_run run;
        // Built from raw bytes and not with sj_lines, since the tails have to reach the file
        // unconverted.
        run.process("F,KOTENA\r\n#,c,n,name," + subjects[0] + "," + subjects[1] + "\r\n$,1,1," + students[0] +
                    ",1,2\r\n$,1,2," + students[1] + ",1,2\r\n");
        ASSERT_EQ(run.result, Process_result::processed) << run.log();
        const Score_store& s = *run.store;
        // A lead byte left without its trail would pair with whatever is printed after the name,
        // so the name ends one byte early. A byte that stands alone is kept and only the "@" after
        // it is dropped.
        EXPECT_EQ(std::string(s.subjects[0].name), c.lead ? "abcde" : "abcde" + c.tail.substr(0, 1));
        EXPECT_EQ(std::string(s.subjects[1].name), subjects[1]);
        EXPECT_EQ(std::string(s.students[1].name), c.lead ? std::string(26, 'n') : std::string(26, 'n') + c.tail[0]);
        EXPECT_EQ(std::string(s.students[2].name), students[1]);
    }
}

// Files may carry remarks there: they read as before, text as 0 and digits
// as a score checked against the default full marks.
TEST(loading_pass_test, scores_after_the_last_subject_are_still_checked) {
    Engine_run run;
    // The extra 101 is a fault because it is above 100, while the text in the second row is not,
    // though mistyped text under a real subject would be.
    run.process(two_subject_file({"$,1,1,甲,1,2,101", "$,1,2,乙,1,2,済"}));
    EXPECT_TRUE(test::same_bytes(log_of({"score.csv 3 行目の得点が不適切である。"}), run.log()));
}

// The validation pass stops such a file first; should it be saved again
// before the loading pass reads it, the loading pass logs the row too, first.
TEST(loading_pass_test, a_character_cp932_cannot_hold_comes_before_the_rows_other_faults) {
    test::Temp_dir dir;
    test::write_file(dir.path("score.csv"), "F,KOTENA\n#,組,番,氏名,国\n$,1,1,甲,50\n$,3,1,😀,101\n");
    const auto store = allocate_store();
    Error_log log(dir.path("Error.txt"));
    // Called without the validation pass, which process_score_file would run first. A load with
    // faults returns -1.
    EXPECT_EQ(load_score_file(*store, score_file_at(dir.path("score.csv")), log), -1);
    // The log object is still in scope while its file is read back, so the entries must be on disk
    // before it is destroyed.
    EXPECT_TRUE(
        test::same_bytes(log_of({"score.csv 4 行目の文字 U+1F600 はシフトJISで表せない。",
                                 "score.csv 4 行目の組番号が不適切である。", "score.csv 4 行目の得点が不適切である。"}),
                         test::read_file(dir.path("Error.txt"))));
}

}  // namespace
}  // namespace kotena
