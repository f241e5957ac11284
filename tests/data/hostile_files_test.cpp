// Broken and hostile score files: each ends in a clean result or in exactly
// the expected log entries, never in a crash or an access out of bounds.
#include <vector>

#include "engine_fixture.h"
#include "fuzz/score_file_run.h"

namespace kotena {
namespace {

using test::sj;

// Gives classes 1 to `classes`, each with students 1 to `per_class`, all named x. The scores are
// appended as they come, so the argument brings its own leading comma: rows(1, 2) is "$,1,1,x,50"
// and "$,1,2,x,50", each ended by CR LF.
std::string rows(int classes, int per_class, const std::string& scores = ",50") {
    std::string out;
    for (int k = 1; k <= classes; ++k)
        for (int n = 1; n <= per_class; ++n)
            out += "$," + std::to_string(k) + "," + std::to_string(n) + ",x" + scores + "\r\n";
    return out;
}

std::string many(int count, const std::string& text) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

// The entry list stands for the whole log, in order. Whether it is empty also decides which result
// the test expects and whether the file goes on to run_score_file.
struct Hostile_case {
    const char* what;
    std::string file;
    std::vector<const char*> entries;  // empty: processed cleanly
};

std::vector<Hostile_case> hostile_cases() {
    const std::string head = "F,KOTENA\r\n" + sj("#,組,番,氏名,国") + "\r\n";
    std::string subjects26 = "#,c,n,name", scores26, scores30;
    // The comma operator puts both appends under the one loop, so names and scores come to 26
    // each, one past the limit of 25.
    for (int s = 0; s < 26; ++s) subjects26 += ",s", scores26 += ",1";
    for (int s = 0; s < 30; ++s) scores30 += ",1";
    std::string subjects25 = "#,c,n,name";
    for (int s = 0; s < 25; ++s) subjects25 += ",s";
    // Many sizes sit on a limit or one past it: "%" and 498 spaces make 499 bytes, with 499 spaces
    // 500. For 601 students, 12 classes of 50 give 600 and class 13 adds one, so neither the class
    // count nor a class size is at fault. After the line of 500 bytes no row is read, which is why
    // the entry for 0 students follows.
    return {
        {"empty file", "", {"科目数(#行) 0 が不適切である。", "生徒数($行) 0 が不適切である。"}},
        {"only an F row", "F,KOTENA\r\n", {"科目数(#行) 0 が不適切である。", "生徒数($行) 0 が不適切である。"}},
        {"no subject row", "F,KOTENA\r\n$,1,1,x,50\r\n", {"科目数(#行) 0 が不適切である。"}},
        {"no student row", head, {"生徒数($行) 0 が不適切である。"}},
        {"a NUL byte cuts the line",
         head + std::string("$,1,1,x\0,50\r\n", 14),
         {"score.csv 3 行目のデータ数が不正。"}},
        {"bytes that are no Shift-JIS", head + "$,1,1,\xFF\xFE\x80\xA0,50\r\n", {}},
        {"a lone lead byte at the name's cut", head + "$,1,1," + std::string(26, 'n') + sj("山") + ",50\r\n", {}},
        {"a line of 499 bytes", head + "%" + std::string(498, ' ') + "\r\n" + rows(1, 2), {}},
        {"a line of 500 bytes stops the reading and is named",
         head + "%" + std::string(499, ' ') + "\r\n" + rows(1, 2),
         {"score.csv 3 行目が長すぎる（499バイトまで）。", "生徒数($行) 0 が不適切である。"}},
        {"26 subjects",
         "F,KOTENA\r\n" + subjects26 + "\r\n" + rows(1, 1, scores26),
         {"科目数が上限 25 を超えている。"}},
        {"601 students", head + rows(12, 50) + "$,13,1,x,50\r\n", {"生徒総数が上限 600 を超えている。"}},
        {"14 classes", head + rows(14, 1), {"組数が上限 13 を超えている。"}},
        {"52 in a class", head + rows(1, 52), {"生徒数が上限を超えている組（ 1 組）がある。"}},
        {"class number 0", head + "$,0,1,x,50\r\n$,1,1,y,60\r\n", {}},
        {"negative class numbers", head + "$,-3,1,x,50\r\n$,-2,1,y,60\r\n", {}},
        {"class numbers above 60", head + "$,61,1,x,50\r\n$,62,1,y,60\r\n", {}},
        {"a first class above 13", head + "$,14,1,x,50\r\n", {}},
        {"classes out of order", head + "$,2,1,x,50\r\n$,1,1,y,60\r\n", {"score.csv 4 行目の組番号が不適切である。"}},
        {"a gap between classes", head + "$,1,1,x,50\r\n$,3,1,y,60\r\n", {"score.csv 4 行目の組番号が不適切である。"}},
        {"a student row of 3 fields", head + "$,1,1\r\n", {"score.csv 3 行目のデータ数が不正。"}},
        {"more than 25 scores", "F,KOTENA\r\n" + subjects25 + "\r\n" + rows(1, 2, scores30), {}},
        {"names of 27 and 40 bytes",
         head + "$,1,1," + std::string(27, 'a') + ",5\r\n$,1,2," + std::string(40, 'b') + ",6\r\n",
         {}},
        {"scores -1, 2147483648 and abc",
         head + "$,1,1,x,-1\r\n$,1,2,y,2147483648\r\n$,1,3,z,abc\r\n",
         {"score.csv 3 行目の得点が不適切である。", "score.csv 4 行目の得点が不適切である。",
          "score.csv 5 行目の得点が不適切である。"}},
        {"full marks 0", head + "m,,,,0\r\n$,1,1,x,0\r\n", {}},
        {"weights 0", head + "!,,,,0\r\n" + rows(2, 3), {}},
        {"a negative weight", head + "!,,,,-1\r\n" + rows(1, 1), {"ウエイト(!行) -1 が不適切である。"}},
        {"a huge file of comments", head + many(200000, "%\r\n") + rows(1, 1), {}},
    };
}

TEST(hostile_files_test, every_file_ends_clean_or_in_its_entries) {
    for (const Hostile_case& c : hostile_cases()) {
        // A run of its own gives each case a fresh folder and store, so no entry or student
        // carries over from the case before.
        test::Engine_run run;
        run.process(c.file);
        std::string expected;
        for (const char* entry : c.entries) expected += "\r\n" + sj(entry) + "\r\n";
        EXPECT_TRUE(test::same_bytes(expected, run.log())) << c.what;
        // The result has to agree with the log: processed goes with an empty log, faults with at
        // least one entry.
        EXPECT_EQ(run.result, c.entries.empty() ? Process_result::processed : Process_result::faults) << c.what;
        // A sound file also goes through every writer in every format and mode.
        if (c.entries.empty()) {
            EXPECT_GT(run_score_file(c.file, run.dir.path("again.csv")), 0u) << c.what;
        }
    }
}

TEST(hostile_files_test, no_weighted_full_marks_leaves_everybody_unranked) {
    for (const char* row : {"m,,,,0", "!,,,,0"}) {
        test::Engine_run run;
        // The score 0 is within full marks of 0, so the row is sound and the file is processed,
        // yet the student has nothing to be ranked by.
        run.process("F,KOTENA\r\n" + sj("#,組,番,氏名,国") + "\r\n" + row + "\r\n$,1,1,x,0\r\n");
        ASSERT_EQ(run.result, Process_result::processed) << row;
        EXPECT_EQ(run.store->students[1].status, 2) << row;
        EXPECT_EQ(run.store->cohort_average, NO_DATA_AVERAGE) << row;
    }
}

}  // namespace
}  // namespace kotena
