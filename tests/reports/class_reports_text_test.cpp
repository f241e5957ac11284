#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/renderers.h"
#include "test_support.h"

namespace kotena {
namespace {

std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    for (size_t from = 0; from < bytes.size();) {
        const size_t end = bytes.find("\r\n", from);
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

std::string score_row(const char* head, const char* score, int subjects) {
    std::string row = head;
    for (int s = 0; s < subjects; ++s) row += std::string(",") + score;
    return row;
}

// Eleven subjects on one (remainder) page, 14-byte names, values from 10 to
// 99.99: the tally's header, student, separator and summary lines are 134,
// 134, 133 and 132 bytes; the sheet's 133, 134, 132 and 132.
TEST(class_reports_text_test, eleven_subjects_give_the_documented_line_lengths) {
    const std::string header = score_row("#,組,番,氏名", "国語総", 11);
    const auto store =
        test::processed_store(test::sj_lines({"F,KOTENA", header, score_row("$,1,1,アオキイチロウ", "20", 11),
                                              score_row("$,1,2,イノウエジロウ", "80", 11)}),
                              test::settings_with("１学期中間試験", "２年", 15, 7));
    const std::vector<std::string> lines = lines_of(render_class_reports_text(*store, Cohort_mode::grade));
    ASSERT_EQ(lines.size(), 29u);

    EXPECT_EQ(lines[0], test::sj("２年１組  １学期中間試験  集計結果１"));
    EXPECT_EQ(lines[15], test::sj("《２年１組：１学期中間試験個人票》"));
    const struct {
        size_t line;
        size_t length;
    } cases[] = {
        {1, 134},  {2, 134},  {3, 134},  {4, 133},  {5, 132},  {6, 132},  {7, 132},  {8, 132},   // tally
        {17, 133}, {18, 134}, {19, 134}, {20, 132}, {21, 132}, {22, 132}, {23, 132}, {24, 132},  // sheet
    };
    for (const auto& c : cases) EXPECT_EQ(lines[c.line].size(), c.length) << "line " << c.line;
    for (size_t empty : {9, 10, 11, 12, 13, 14, 16, 26, 27, 28}) EXPECT_EQ(lines[empty], "") << "line " << empty;
}

// A class average below ten: the space for it takes the first value's width.
TEST(class_reports_text_test, a_first_value_below_ten_follows_its_width_of_spaces) {
    const auto store = test::processed_store(
        test::sj_lines({"F,KOTENA", "#,組,番,氏名,国語", "$,1,1,アオキイチロウ,9", "$,1,2,イノウエジロウ,10"}));
    const std::vector<std::string> lines = lines_of(render_class_reports_text(*store, Cohort_mode::grade));
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[5].substr(0, 27), test::sj("学 級 平 均 点         9.50"));
    EXPECT_EQ(lines[21].substr(0, 28), test::sj(" 学 級 平 均 点         9.50"));
}

}  // namespace
}  // namespace kotena
