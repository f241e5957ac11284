#include "reports/writers.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::sj;

// Names and settings reach the source as they are, LaTeX specials included.
TEST(cohort_list_latex_test, texts_are_not_escaped) {
    const auto store = test::processed_store(sj("F,KOTENA\r\n#,c,n,name,A\r\n$,1,1,%&_{}~\\$#^,50\r\n"),
                                             test::settings_with("試験%_&", "１年{}", 15, 7));
    const std::string report = write_cohort_list_latex(*store, Cohort_mode::grade);
    EXPECT_NE(report.find(sj("［１年{}］成績一覧表（出席番号順）試験%_&}")), std::string::npos);
    EXPECT_NE(report.find(" 1 &   1 &    50 &  1 & %&_{}~\\$#^\\\\ \\hline"), std::string::npos);
}

}  // namespace
}  // namespace kotena
