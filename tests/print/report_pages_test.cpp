#include "print/report_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace kotena {
namespace {

// The titles as the typeset LaTeX reports show them: a run of spaces in the
// source is one space on paper, and pLaTeX sets a space between a
// full-width character and a Latin letter (集計結果１ No.1). The demo: 8
// classes and 11 subjects.
TEST(report_pages_test, titles_are_spaced_as_the_typeset_latex_reports) {
    struct Case {
        const char* what;
        Report (*model)(const Score_store&, Cohort_mode);
        int subjects_per_page;
        size_t page, block;
        const char* title;
    };
    const Case cases[] = {
        {"averages", averages_model, 15, 0, 0, "［１年］ 前期中間試験：平均点一覧表"},
        {"counts", averages_model, 15, 0, 1, "［１年］ 前期中間試験：受験者総数一覧表"},
        {"attendance", cohort_list_model, 15, 0, 0, "［１年］成績一覧表（出席番号順）前期中間試験 No.1"},
        {"ranking", cohort_list_model, 15, 3, 0, "［１年］成績一覧表（高得点順）前期中間試験 No.2"},
        {"tally", class_reports_model, 15, 0, 0, "《１年１組 前期中間試験 集計結果１》"},
        {"tally in pages", class_reports_model, 5, 1, 0, "《１年１組 前期中間試験 集計結果１ No.2》"},
        {"sheet", class_reports_model, 15, 8, 0, "《１年１組：前期中間試験個人票 》"},
        {"sheet in pages", class_reports_model, 5, 32, 0, "《１年３組：前期中間試験個人票 No.3》"},
    };
    const std::string demo = test::read_file(std::string(KOTENA_SOURCE_DIR) + "/samples/demo.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto store =
            test::processed_store(demo, test::settings_with("前期中間試験", "１年", c.subjects_per_page, 7));
        const Print_document document = report_document(c.model(*store, Cohort_mode::grade));
        ASSERT_LT(c.page, document.pages.size());
        ASSERT_LT(c.block, document.pages[c.page].blocks.size());
        EXPECT_EQ(document.pages[c.page].blocks[c.block].title, c.title);
    }
}

}  // namespace
}  // namespace kotena
