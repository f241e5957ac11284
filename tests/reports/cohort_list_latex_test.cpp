#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::sj;

// Names and settings reach the source in their LaTeX forms, so that TeX
// typesets them instead of reading commands in them.
TEST(cohort_list_latex_test, stored_texts_are_written_in_their_latex_forms) {
    const auto store = test::processed_store(sj("F,KOTENA\r\n#,c,n,name,A\r\n$,1,1,%&_{}~\\$#^ｶﾞ,50\r\n"),
                                             test::settings_with("試験%_&", "１年{}", 15, 7));
    const std::string report =
        test::report_bytes(*store, Cohort_mode::grade, Output_format::latex, test::Report_place::cohort_list);
    EXPECT_NE(report.find(sj("［１年\\{\\}］成績一覧表（出席番号順）試験\\%\\_\\&}")), std::string::npos);
    EXPECT_NE(report.find(" 1 &   1 &    50 &  1 & \\%\\&\\_\\{\\}\\textasciitilde{}\\textbackslash{}\\$\\#"
                          "\\textasciicircum{}" +
                          sj("ガ") + "\\\\ \\hline"),
              std::string::npos);
}

// The posting table marks every ranked student whose number lies outside
// 1..25; the thin spaces of the others keep the columns in line.
TEST(cohort_list_latex_test, posting_table_marks_numbers_outside_1_to_25) {
    const struct {
        int number;
        const char* row;
    } cases[] = {
        {0, "  1 &   1\\hbox{$*$} &    50\\\\ \\hline\r\n"},
        {1, "  1 &   1\\,\\,\\, &    50\\\\ \\hline\r\n"},
        {25, "  1 &   1\\,\\,\\, &    50\\\\ \\hline\r\n"},
        {26, "  1 &   1\\hbox{$*$} &    50\\\\ \\hline\r\n"},
    };
    for (const auto& c : cases) {
        const auto store =
            test::processed_store("F,KOTENA\r\n#,c,n,name,A\r\n$,1," + std::to_string(c.number) + ",s,50\r\n");
        const std::string report =
            test::report_bytes(*store, Cohort_mode::grade, Output_format::latex, test::Report_place::cohort_list);
        const size_t posting = report.find("\\renewcommand{\\tabcolsep}{0.15in}");
        ASSERT_NE(posting, std::string::npos);
        EXPECT_NE(report.find(c.row, posting), std::string::npos) << c.number;
    }
}

}  // namespace
}  // namespace kotena
