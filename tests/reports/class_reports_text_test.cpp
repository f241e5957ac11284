#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/reports.h"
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
    const std::vector<std::string> lines = lines_of(
        test::report_bytes(*store, Cohort_mode::grade, Output_format::text, test::Report_place::class_reports));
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
    const std::vector<std::string> lines = lines_of(
        test::report_bytes(*store, Cohort_mode::grade, Output_format::text, test::Report_place::class_reports));
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[5].substr(0, 27), test::sj("学 級 平 均 点         9.50"));
    EXPECT_EQ(lines[21].substr(0, 28), test::sj(" 学 級 平 均 点         9.50"));
}

// The summary values around the widths of their columns: every class and
// cohort value of subject 0 and every first value set to v; subject 1 stays
// at 50 so that its cell shows where the columns after v land.
TEST(class_reports_text_test, summary_values_at_the_width_boundaries) {
    struct Case {
        double v;
        const char* first_tally;  // width 6 with its pad
        const char* first_sheet;  // width 5 with its pad
        // The cell of subject 0: tally class and cohort lines (class lines blank
        // from 1000 on), then the sheet's four lines.
        const char* tally_class;
        const char* tally_cohort;
        const char* sheet_class_average;
        const char* sheet_cohort_average;
        const char* sheet_class_deviation;
        const char* sheet_cohort_deviation;
    };
    const Case cases[] = {
        {9.99, "      9.99", "     9.99", "     9.99", "     9.99", "     9.99", "     9.99", "     9.99", "     9.99"},
        {10.0, " 10.00", "10.00", "    10.00", "    10.00", "    10.00", "    10.00", "    10.00", "    10.00"},
        {99.99, " 99.99", "99.99", "    99.99", "    99.99", "    99.99", "    99.99", "    99.99", "    99.99"},
        {100.0, "100.00", "100.00", "    100.00", "    100.00", "   100.00", "   100.00", "    100.00", "    100.00"},
        {100.01, "100.01", "100.01", "    100.01", "    100.01", "   100.01", "   100.01", "    100.01", "    100.01"},
        {999.99, "999.99", "999.99", "    999.99", "    999.99", "   999.99", "   999.99", "    999.99", "    999.99"},
        {1000.0, "1000.00", "1000.00", "         ", "    1000.00", "        ", "   1000.00", "         ",
         "    1000.00"},
        {2000.0, "2000.00", "2000.00", "         ", "    2000.00", "        ", "   2000.00", "         ",
         "    2000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        auto store = test::processed_store(test::sj_lines(
            {"F,KOTENA", "#,組,番,氏名,国語,数学", "$,1,1,アオキイチロウ,40,50", "$,1,2,イノウエジロウ,60,50"}));
        Kumi_data& k = store->classes[1];
        k.average = k.std_dev = k.subject_average[0] = k.subject_std_dev[0] = c.v;
        store->cohort_average = store->cohort_std_dev = store->subjects[0].average = store->subjects[0].std_dev = c.v;
        const std::vector<std::string> lines = lines_of(
            test::report_bytes(*store, Cohort_mode::grade, Output_format::text, test::Report_place::class_reports));
        // Subject 1's class and cohort average is 50 and its deviations 0.
        const std::string fifty = "    50.00", zero = "     0.00";
        const std::string expected[] = {
            test::sj("学 級 平 均 点   ") + c.first_tally + std::string(10, ' ') + c.tally_class + fifty,
            test::sj("学 年 平 均 点   ") + c.first_tally + std::string(10, ' ') + c.tally_cohort + fifty,
            test::sj("学 級 標 準 偏 差") + c.first_tally + std::string(10, ' ') + c.tally_class + zero,
            test::sj("学 年 標 準 偏 差") + c.first_tally + std::string(10, ' ') + c.tally_cohort + zero,
            test::sj(" 学 級 平 均 点    ") + c.first_sheet + std::string(9, ' ') + c.sheet_class_average + "    50.00",
            test::sj(" 学 年 平 均 点    ") + c.first_sheet + std::string(9, ' ') + c.sheet_cohort_average +
                "    50.00",
            test::sj(" 学 級 標 準 偏 差 ") + c.first_sheet + std::string(9, ' ') + c.sheet_class_deviation + zero,
            test::sj(" 学 年 標 準 偏 差 ") + c.first_sheet + std::string(9, ' ') + c.sheet_cohort_deviation + zero,
        };
        ASSERT_EQ(lines.size(), 29u);
        const size_t at[] = {5, 6, 7, 8, 21, 22, 23, 24};
        for (size_t i = 0; i < 8; ++i) EXPECT_TRUE(test::same_bytes(expected[i], lines[at[i]])) << "line " << at[i];
    }
}

}  // namespace
}  // namespace kotena
