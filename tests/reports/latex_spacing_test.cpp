// The spacing lines at the head of the cohort list and the class reports,
// which follow the largest class and the per-page settings.
#include <vector>

#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

// One class of `size` students and one subject.
std::string one_class_file(int size) {
    // With size 2 the file ends in "$,1,1,s1,50" and "$,1,2,s2,50": the class stays 1 while number
    // and name count up. All of it is ASCII, so no conversion to CP932 is needed.
    std::string file = "F,KOTENA\r\n#,c,n,name,A\r\n";
    for (int n = 1; n <= size; ++n) file += "$,1," + std::to_string(n) + ",s" + std::to_string(n) + ",50\r\n";
    return file;
}

// Cuts the report from each \renewcommand up to its line end, without the CR LF, in order of
// appearance. The tests below pick lines by index, so the order of these commands in the head
// matters to them.
std::vector<std::string> renewcommand_lines(const std::string& report) {
    std::vector<std::string> lines;
    // The search resumes one byte past the last match; from `at` itself it would find the same
    // command forever.
    for (size_t at = report.find("\\renewcommand"); at != std::string::npos; at = report.find("\\renewcommand", at + 1))
        lines.push_back(report.substr(at, report.find("\r\n", at) - at));
    return lines;
}

// The two cases sit on either side of the limit: 40 students still get 0.95, the 41st brings 0.85.
TEST(latex_spacing_test, cohort_list_row_spacing_follows_the_largest_class) {
    const struct {
        int largest_class;
        const char* arraystretch;
    } cases[] = {{40, "\\renewcommand{\\arraystretch}{0.95}"}, {41, "\\renewcommand{\\arraystretch}{0.85}"}};
    for (const auto& c : cases) {
        const auto store = test::processed_store(one_class_file(c.largest_class));
        const auto lines = renewcommand_lines(
            test::report_bytes(*store, Cohort_mode::grade, Output_format::latex, test::Report_place::cohort_list));
        // A fatal check, because the indexing after it would read past the vector if a command
        // were absent.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], c.arraystretch) << c.largest_class;
    }
}

// The cohort list sets \tabcolsep twice, first for the tables and then for the posting, and the
// two change at different counts. Going from 5 to 6 classes narrows just the tables, 6 to 7
// narrows both, and 7 to 8 just the posting. The cases 1 and 12 check that the end values hold
// away from the steps.
TEST(latex_spacing_test, cohort_list_column_spacing_follows_classes_per_page) {
    const struct {
        int classes_per_page;
        const char* tables;
        const char* posting;
    } cases[] = {
        {1, "\\renewcommand{\\tabcolsep}{0.08in}", "\\renewcommand{\\tabcolsep}{0.18in}"},
        {5, "\\renewcommand{\\tabcolsep}{0.08in}", "\\renewcommand{\\tabcolsep}{0.18in}"},
        {6, "\\renewcommand{\\tabcolsep}{0.04in}", "\\renewcommand{\\tabcolsep}{0.18in}"},
        {7, "\\renewcommand{\\tabcolsep}{0.004in}", "\\renewcommand{\\tabcolsep}{0.15in}"},
        {8, "\\renewcommand{\\tabcolsep}{0.004in}", "\\renewcommand{\\tabcolsep}{0.14in}"},
        {12, "\\renewcommand{\\tabcolsep}{0.004in}", "\\renewcommand{\\tabcolsep}{0.14in}"},
    };
    for (const auto& c : cases) {
        // Two students keep the largest class small, and 15 subjects per page stay fixed, so the
        // classes per page are the one input that varies.
        const auto store = test::processed_store(one_class_file(2),
                                                 test::settings_with("前期中間試験", "１年", 15, c.classes_per_page));
        const auto lines = renewcommand_lines(
            test::report_bytes(*store, Cohort_mode::grade, Output_format::latex, test::Report_place::cohort_list));
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], c.tables) << c.classes_per_page;
        EXPECT_EQ(lines[2], c.posting) << c.classes_per_page;
    }
}

// The limit is again between 40 and 41, but the value up to 40 is 0.92 here, where the cohort list
// has 0.95.
TEST(latex_spacing_test, class_reports_row_spacing_follows_the_largest_class) {
    const struct {
        int largest_class;
        const char* arraystretch;
    } cases[] = {{40, "\\renewcommand{\\arraystretch}{0.92}"}, {41, "\\renewcommand{\\arraystretch}{0.85}"}};
    for (const auto& c : cases) {
        const auto store = test::processed_store(one_class_file(c.largest_class));
        const auto lines = renewcommand_lines(
            test::report_bytes(*store, Cohort_mode::grade, Output_format::latex, test::Report_place::class_reports));
        // One \arraystretch and one \tabcolsep; the class reports have no second column spacing.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.arraystretch) << c.largest_class;
    }
}

// Up to 8 subjects share 0.2in, each count from 9 to 15 has its own narrower value, and 20 keeps
// that of 15.
TEST(latex_spacing_test, class_reports_column_spacing_follows_subjects_per_page) {
    const struct {
        int subjects_per_page;
        const char* tabcolsep;
    } cases[] = {
        {1, "\\renewcommand{\\tabcolsep}{0.2in}"},    {8, "\\renewcommand{\\tabcolsep}{0.2in}"},
        {9, "\\renewcommand{\\tabcolsep}{0.175in}"},  {10, "\\renewcommand{\\tabcolsep}{0.15in}"},
        {11, "\\renewcommand{\\tabcolsep}{0.135in}"}, {12, "\\renewcommand{\\tabcolsep}{0.12in}"},
        {13, "\\renewcommand{\\tabcolsep}{0.11in}"},  {14, "\\renewcommand{\\tabcolsep}{0.1in}"},
        {15, "\\renewcommand{\\tabcolsep}{0.09in}"},  {20, "\\renewcommand{\\tabcolsep}{0.09in}"},
    };
    for (const auto& c : cases) {
        const auto store = test::processed_store(one_class_file(2),
                                                 test::settings_with("前期中間試験", "１年", c.subjects_per_page, 7));
        const auto lines = renewcommand_lines(
            test::report_bytes(*store, Cohort_mode::grade, Output_format::latex, test::Report_place::class_reports));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.tabcolsep) << c.subjects_per_page;
    }
}

}  // namespace
}  // namespace kotena
