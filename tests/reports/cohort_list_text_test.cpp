/*
 * Spells out the whole text cohort list for four classes of one student each and compares it with
 * the report byte for byte. The lambdas append to one expected string in report order: the table
 * by number, the table by score, then one without names. Both named tables share page1 and page2,
 * since one student per class leaves nothing to reorder.
 */
#include <gtest/gtest.h>

#include <string>

#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

// Four classes at two a page: two full pages and no remainder page, so the
// last page of each table is a full one.
TEST(cohort_list_text_test, full_pages_only_are_numbered_and_end_in_four_and_five_empty_lines) {
    const auto store = test::processed_store(
        test::sj_lines({"F,KOTENA", "#,組,番,氏名,国語", "$,1,1,アオキイチロウ,80", "$,2,1,イノウエジロウ,70",
                        "$,3,1,ウエダサブロウ,60", "$,4,1,エンドウシロウ,90"}),
        test::settings_with("前期中間試験", "１年", 15, 2));
    const std::string heading = "  順  位 平均点  番 氏          名";
    // A row opens with the rank in the class, then the rank among all four students: 80 is second
    // to 90, so it reads 1 and 2.
    const std::string page1[] = {"      １     組                         ２     組                   ",
                                 heading + heading,
                                 "  組  年     80                     組  年     70                   ",
                                 "   1   2     80   1 アオキイチロウ   1   3     70   1 イノウエジロウ"};
    const std::string page2[] = {"      ３     組                         ４     組                   ",
                                 heading + heading,
                                 "  組  年     60                     組  年     90                   ",
                                 "   1   4     60   1 ウエダサブロウ   1   1     90   1 エンドウシロウ"};
    std::string expected;
    auto line = [&](const std::string& utf8) { expected += test::sj(utf8) + "\r\n"; };
    auto page = [&](const std::string& title, const std::string(&lines)[4]) {
        line(title);
        for (const std::string& l : lines) line(l);
    };
    page("１年  成績一覧表（出席番号順）前期中間試験 No.1", page1);
    line("");
    page("１年  成績一覧表（出席番号順）前期中間試験 No.2", page2);
    for (int i = 0; i < 4; ++i) line("");
    // Titles here have two spaces before No., against one in the table above.
    page("１年  成績一覧表（高得点順）前期中間試験  No.1", page1);
    for (int i = 0; i < 2; ++i) line("");
    page("１年  成績一覧表（高得点順）前期中間試験  No.2", page2);
    for (int i = 0; i < 5; ++i) line("");
    // All four classes stand side by side here, despite the two a page above.
    line("１年  成績一覧表（高得点順）前期中間試験");
    line("  １     組      ２     組      ３     組      ４     組");
    line("  順  位 平均点  順  位 平均点  順  位 平均点  順  位 平均点");
    line("  組  年     80  組  年     70  組  年     60  組  年     90");
    line("   1   2     80   1   3     70   1   4     60   1   1     90");

    EXPECT_TRUE(test::same_bytes(expected, test::report_bytes(*store, Cohort_mode::grade, Output_format::text,
                                                              test::Report_place::cohort_list)));
}

}  // namespace
}  // namespace kotena
