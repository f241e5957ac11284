// The LaTeX reports of the demo file must typeset without a LaTeX error.
#include <cstdlib>
#include <sstream>

#include "reports/renderers.h"
#include "test_support.h"

namespace kotena {
namespace {

bool platex_installed() {
    return std::system("command -v platex >/dev/null 2>&1 && command -v dvipdfmx >/dev/null 2>&1") == 0;
}

// Runs `command` in `folder` with its output to `transcript`; true on exit status 0.
bool run_in(const std::string& folder, const std::string& command, const std::string& transcript) {
    const std::string line = "cd '" + folder + "' && " + command + " >'" + transcript + "' 2>&1 </dev/null";
    return std::system(line.c_str()) == 0;
}

// The error lines of a TeX log: those that begin with "! ".
std::string error_lines(const std::string& log) {
    std::istringstream in(log);
    std::string errors;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("! ", 0) == 0) errors += line + "\n";
    return errors;
}

TEST(latex_typesetting_test, demo_reports_typeset_without_errors) {
    if (!platex_installed()) GTEST_SKIP() << "platex and dvipdfmx are not installed (texlive-lang-japanese)";
    const auto store = test::processed_store(test::read_file(std::string(KOTENA_SOURCE_DIR) + "/samples/demo.csv"));
    test::Temp_dir dir;
    const struct {
        const char* base;
        std::string bytes;
    } reports[] = {
        {"学年TeX", render_cohort_list_latex(*store, Cohort_mode::grade)},
        {"平均TeX", render_averages_latex(*store, Cohort_mode::grade)},
        {"学級TeX", render_class_reports_latex(*store, Cohort_mode::grade)},
    };
    for (const auto& report : reports) {
        const std::string base = report.base;
        SCOPED_TRACE(base);
        test::write_file(dir.path(base + ".tex"), report.bytes);
        const bool typeset = run_in(dir.root(), "platex -kanji=sjis -interaction=nonstopmode '" + base + ".tex'",
                                    dir.path("platex.out"));
        const std::string log = test::read_file(dir.path(base + ".log"));
        EXPECT_TRUE(typeset) << test::read_file(dir.path("platex.out"));
        EXPECT_FALSE(log.empty()) << "platex wrote no log";
        EXPECT_EQ(error_lines(log), "");
        EXPECT_TRUE(run_in(dir.root(), "dvipdfmx '" + base + ".dvi'", dir.path("dvipdfmx.out")))
            << test::read_file(dir.path("dvipdfmx.out"));
        EXPECT_TRUE(test::file_exists(dir.path(base + ".pdf")));
    }
}

}  // namespace
}  // namespace kotena
