// The LaTeX reports must typeset without a LaTeX error: those of the demo
// file, and those of a file whose names and settings hold every character
// that TeX reads as a command and every half-width katakana.
#include <cstdlib>
#include <sstream>

#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::sj;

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

void expect_typeset(const Score_store& store) {
    test::Temp_dir dir;
    const struct {
        const char* base;
        std::string bytes;
    } reports[] = {
        {"学年TeX",
         test::report_bytes(store, Cohort_mode::grade, Output_format::latex, test::Report_place::cohort_list)},
        {"平均TeX", test::report_bytes(store, Cohort_mode::grade, Output_format::latex, test::Report_place::averages)},
        {"学級TeX",
         test::report_bytes(store, Cohort_mode::grade, Output_format::latex, test::Report_place::class_reports)},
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
        EXPECT_TRUE(run_in(dir.root(), "dvipdfmx -p 257mm,364mm -l '" + base + ".dvi'", dir.path("dvipdfmx.out")))
            << test::read_file(dir.path("dvipdfmx.out"));
        EXPECT_TRUE(test::file_exists(dir.path(base + ".pdf")));
    }
}

TEST(latex_typesetting_test, demo_reports_typeset_without_errors) {
    if (!platex_installed()) GTEST_SKIP() << "platex and dvipdfmx are not installed (texlive-lang-japanese)";
    expect_typeset(*test::processed_store(test::read_file(std::string(KOTENA_SOURCE_DIR) + "/samples/demo.csv")));
}

TEST(latex_typesetting_test, reports_of_names_with_tex_characters_and_half_width_kana_typeset_without_errors) {
    if (!platex_installed()) GTEST_SKIP() << "platex and dvipdfmx are not installed (texlive-lang-japanese)";
    const std::string file = test::sj_lines({
        "F,KOTENA",
        "#,組,番,氏名,国#語,数_学,英{},ｶﾞｸ,&%,~^\\",
        "$,1,1,#$%&_{}~^\\,80,70,60,50,40,30",
        "$,1,2,ｶﾞｷﾞｸﾞｹﾞｺﾞﾊﾟﾋﾟｳﾞ,70,60,50,40,30,20",
        "$,1,3,ｱﾞﾜﾞﾞﾟｶﾞﾞ,60,999,40,30,20,10",
        "$,2,1,ソ表ダボマ\"q\",55,65,75,85,95,5",
        "$,2,2,｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻ,45,55,65,75,85,95",
        "$,2,3,ｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖ,35,45,55,65,75,85",
        "$,2,4,ﾗﾘﾙﾚﾛﾜﾝﾞﾟ,999,999,999,999,999,999",
    });
    // One class and three subjects to a page: every table has full and
    // remainder pages, whose titles carry the exam name.
    expect_typeset(*test::processed_store(file, test::settings_with("試験#1 & 100%_{~^\\}", "１年$", 4, 1)));
}

}  // namespace
}  // namespace kotena
