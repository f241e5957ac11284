// Every golden case's expected LaTeX reports, in both cohort modes, against
// what the LaTeX writers produce.
#include "reports/writers.h"
#include "test_support.h"

namespace kotena {
namespace {

bool is_tex(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".tex") == 0; }

// The LaTeX report of that file name in that mode; false when the mode has
// no report of that name.
bool render_latex(const Score_store& store, Cohort_mode mode, const std::string& name, std::string& bytes) {
    if (name == "平均TeX.tex")
        bytes = write_averages_latex(store, mode);
    else if (name == (mode == Cohort_mode::grade ? "学年TeX.tex" : "類型TeX.tex"))
        bytes = write_cohort_list_latex(store, mode);
    else if (name == "学級TeX.tex")
        bytes = write_class_reports_latex(store, mode);
    else
        return false;
    return true;
}

TEST(latex_golden_test, every_case_matches_its_expected_reports) {
    int compared = 0;
    for (const test::Golden_case& golden_case : test::golden_cases()) {
        const auto store = test::golden_store(golden_case);
        for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track}) {
            for (const std::string& name : test::golden_expected_names(golden_case, mode)) {
                if (!is_tex(name)) continue;
                SCOPED_TRACE(golden_case.name + (mode == Cohort_mode::grade ? "/grade/" : "/track/") + name);
                std::string actual;
                ASSERT_TRUE(render_latex(*store, mode, name, actual)) << "no LaTeX report of that name in this mode";
                EXPECT_TRUE(test::same_bytes(test::golden_expected(golden_case, mode, name), actual));
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 0) << "no expected .tex file found under tests/golden";
}

}  // namespace
}  // namespace kotena
