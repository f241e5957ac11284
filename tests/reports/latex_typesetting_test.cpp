// The LaTeX reports must typeset without a LaTeX error: those of the demo
// file, those of a file whose names and settings hold every character that
// TeX reads as a command and every half-width katakana, and those of a file
// with characters beyond JIS X 0208, which the PDF must show.
#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "pdf_reading.h"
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

// The text of a PDF file, its words run together in reading order.
std::string pdf_text(const std::string& path) {
    std::string text;
    for (const test::Pdf_page& page : test::pdf_words(path))
        for (const test::Pdf_word& word : page.words) text += word.text;
    return text;
}

// Typesets the three LaTeX reports of `store`; each PDF must show the texts
// (UTF-8) that `shown` gives for it, in the order cohort list, averages
// report, class reports.
void expect_typeset(const Score_store& store, const std::array<std::vector<std::string>, 3>& shown = {}) {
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
    for (size_t r = 0; r < 3; ++r) {
        const auto& report = reports[r];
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
        ASSERT_TRUE(test::file_exists(dir.path(base + ".pdf")));
        const std::string text = pdf_text(dir.path(base + ".pdf"));
        for (const std::string& expected : shown[r]) EXPECT_NE(text.find(expected), std::string::npos) << expected;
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

// Characters beyond JIS X 0208 print through the otf package, and what no
// font has (a user-defined character, a lead byte without its trail byte)
// as 〓.
TEST(latex_typesetting_test, characters_beyond_jis_x_0208_typeset_and_show_in_the_pdf) {
    if (!platex_installed()) GTEST_SKIP() << "platex and dvipdfmx are not installed (texlive-lang-japanese)";
    const std::string file = test::sj_lines({"F,KOTENA", "#,組,番,氏名,数学Ⅰ,国語", "$,1,1,髙﨑②,80,70"}) +
                             "$,1,2,\xF0\x40\x8B$" + sj("太") + ",60,50\r\n" +
                             "$,2,1,\x87\x8A\xEE\xEF\xED\x40,70,60\r\n";  // ㈱ⅰ纊, NEC row 13 and NEC-selected IBM
    const auto store = test::processed_store(file, test::settings_with("第①回考査", "１年", 15, 7));
    const std::string a = "髙﨑②", b = "〓〓$太", c = "㈱ⅰ纊", subject = "数学Ⅰ", exam = "第①回考査";
    expect_typeset(*store, {{{a, b, c, exam}, {subject, exam}, {a, b, c, subject, exam}}});
}

}  // namespace
}  // namespace kotena
