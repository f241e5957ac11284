#include "data/error_log.h"

#include "engine_fixture.h"

namespace kotena {
namespace {

using test::Engine_run;
using test::sj;
using test::sj_lines;

// The log names the score file by its bare name in Shift-JIS; a character it
// cannot hold stands as one "?" and takes nothing else of the name with it.
TEST(error_log_test, entries_name_the_file_character_by_character) {
    struct Case {
        std::string file_name;  // on disk, UTF-8 or not
        std::string logged;     // UTF-8 of the CP932 name in the entry
    };
    const Case cases[] = {
        {"score.csv", "score.csv"},
        {"成績.csv", "成績.csv"},
        {"ｶﾅ成績.csv", "ｶﾅ成績.csv"},
        {"𠮷田.csv", "?田.csv"},
        {"😀と𠮷.csv", "?と?.csv"},
        {"a\xFF\xFE"
         "b.csv",
         "a??b.csv"},
        {"\xE6\x88"
         ".csv",
         "?.csv"},  // a character cut short counts once
        {"é田.csv", "?田.csv"},
    };
    for (const Case& c : cases) {
        Engine_run run;
        run.process(sj_lines({"F,KOTENA", "#,組,番,氏名,国", "$,1,1,甲,101"}), c.file_name);
        EXPECT_TRUE(test::same_bytes("\r\n" + sj(c.logged + " 3 行目の得点が不適切である。") + "\r\n", run.log()))
            << c.logged;
        EXPECT_EQ(log_file_name(c.file_name), sj(c.logged)) << c.logged;
    }
}

}  // namespace
}  // namespace kotena
