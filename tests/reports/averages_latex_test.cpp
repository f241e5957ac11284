/*
 * Checks the LaTeX report of averages and examinee counts byte by byte, then its wording in track
 * mode. documented_store supplies the numbers, report_bytes writes the report, and with_preamble
 * puts the fixed document head before the expected body. The expected text is converted to CP932
 * with CRLF line ends, so spacing and line breaks count as much as the figures.
 */
#include "platform/cp932.h"
#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::sj;

// The two-subject, two-class table of the documentation, on a store filled by
// hand: its cohort averages cannot come from any score file (the cohort's
// 現代文 average is above both classes'), so only the writer is under test.
std::unique_ptr<Score_store> documented_store() {
    auto store = allocate_store();
    store->settings = test::settings_with("１学期中間試験", "２年", 15, 7);
    store->subject_count = 2;
    store->class_count = 2;
    store->class_base = 0;
    copy_cut(store->subjects[0].name, sizeof store->subjects[0].name, sj("現代文"));
    copy_cut(store->subjects[1].name, sizeof store->subjects[1].name, sj("古　文"));
    store->subjects[0].average = 60.23;
    store->subjects[1].average = 56.93;
    store->subjects[0].taker_count = 65;
    store->subjects[1].taker_count = 64;
    store->cohort_average = 55.99;
    store->examinee_count = 65;
    const double class_values[2][3] = {{58.98, 59.65, 60.88}, {53.84, 58.65, 56.9}};
    const int class_counts[2][3] = {{34, 34, 34}, {31, 31, 30}};
    // Classes are stored from index 1 while subjects start at 0, so the local tables are read with
    // k - 1.
    for (int k = 1; k <= 2; ++k) {
        Kumi_data& c = store->classes[static_cast<size_t>(k)];
        c.average = class_values[k - 1][0];
        c.present_count = class_counts[k - 1][0];
        for (int s = 0; s < 2; ++s) {
            c.subject_average[s] = class_values[k - 1][s + 1];
            c.takers[s] = class_counts[k - 1][s + 1];
        }
    }
    return store;
}

const char* const preamble[] = {
    "\\documentclass[b4paper,landscape]{jarticle}",
    "",
    "\\parindent=0pt",
    "%%%% \\pagestyle{empty}",
    "\\topmargin=-2.5cm",
    "\\headheight=0pt",
    "\\footskip=-2cm",
    "\\evensidemargin=-0.5cm",
    "\\oddsidemargin=-0.5cm",
    "\\textwidth=34cm",
    "\\textheight=26cm",
    "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    "\\begin{document}",
    "",
    "%%%% \\renewcommand{\\arraystretch}{0.9}",
    "",
    "%%%%%% \\renewcommand{\\tabcolsep}{0.08in}",
    "",
    "",
};

std::string with_preamble(const std::vector<std::string>& lines) {
    std::string out;
    // The preamble is plain ASCII, whose bytes are the same in CP932, so it needs only its line
    // ends added. The remaining lines hold Japanese and go through sj_lines.
    for (const char* line : preamble) out += std::string(line) + "\r\n";
    return out + test::sj_lines(lines);
}

TEST(averages_latex_test, documented_example_in_grade_mode) {
    const auto store = documented_store();
    // Class rows have no space before the ampersand, but cohort rows do, and 56.9 is written
    // without a trailing zero. The 表 in both headings has the backslash code 0x5C as its second
    // CP932 byte, and it must come through unchanged.
    EXPECT_TRUE(test::same_bytes(
        with_preamble({
            "{\\Large\\bfseries ［２年］} \\fbox{\\Large\\bfseries １学期中間試験：平均点一覧表}",
            "",
            "",
            "\\vspace{1zh}",
            "",
            "\\begin{tabular}{|c|r|r|r|} \\hline",
            "& 平均点  & 現代文 & 古　文\\\\ \\hline",
            "１　組 & 58.98& 59.65& 60.88\\\\ \\hline",
            "２　組 & 53.84& 58.65& 56.9\\\\ \\hline",
            "学　年 & 55.99 & 60.23 & 56.93\\\\ \\hline",
            "\\end{tabular}",
            "",
            "",
            "%%%%%%%%%%%%%%%%%%%%%%%",
            "\\vspace{2zh}",
            "{\\Large\\bfseries ［２年］} \\fbox{\\Large\\bfseries １学期中間試験：受験者総数一覧表}",
            "",
            "",
            "\\vspace{1zh}",
            "",
            "\\begin{tabular}{|c|r|r|r|} \\hline",
            "& 総　数 & 現代文 & 古　文\\\\ \\hline",
            "１　組 & 34& 34& 34\\\\ \\hline",
            "２　組 & 31& 31& 30\\\\ \\hline",
            "学　年 & 65 & 65 & 64\\\\ \\hline",
            "\\end{tabular}",
            "\\end{document}",
            "",
        }),
        test::report_bytes(*store, Cohort_mode::grade, Output_format::latex, test::Report_place::averages)));
}

TEST(averages_latex_test, track_mode_names_the_cohort_rows_by_track) {
    // The temporary store lives until the end of this full expression, which is long enough
    // because the report is returned as a string of its own.
    const std::string report =
        test::report_bytes(*documented_store(), Cohort_mode::track, Output_format::latex, test::Report_place::averages);
    // The line breaks at both ends make this match a whole row, not part of a longer one. The two
    // searches cover the averages table and the counts table.
    EXPECT_NE(report.find(sj("\r\n類　型 & 55.99 & 60.23 & 56.93\\\\ \\hline\r\n")), std::string::npos);
    EXPECT_NE(report.find(sj("\r\n類　型 & 65 & 65 & 64\\\\ \\hline\r\n")), std::string::npos);
    EXPECT_EQ(report.find(sj("学　年")), std::string::npos);
}

}  // namespace
}  // namespace kotena
