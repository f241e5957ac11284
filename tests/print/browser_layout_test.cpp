// The browser lays out with the fixed-pitch measure and the paper's box of
// plain C++; the desktop with the fonts Qt loads and the page layout of Qt.
// Both must give the same sheets, or the browser would print other pages.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/limit_file.h"
#include "platform/cp932.h"
#include "print/fixed_pitch_measure.h"
#include "print/page_layout.h"
#include "print/pdf_reports.h"
#include "print/qt_text_measure.h"
#include "print/sheet_painter.h"
#include "test_support.h"

namespace kotena {
namespace {

// Runs every one- and two-byte code of CP932 through both measures and wants equal widths in both
// fonts, since a table's text size and column widths are worked out from the widths of its texts.
TEST(browser_layout_test, the_fixed_pitch_measure_is_what_qt_measures_for_every_cp932_character) {
    Qt_text_measure qt;
    Fixed_pitch_measure fixed;
    std::vector<std::string> characters;
    for (int b = 0x20; b < 0x7F; ++b) characters.push_back(std::string(1, static_cast<char>(b)));
    // The half-width katakana, A1 to DF, are single bytes in CP932, so they go in as strings of
    // one byte like the ASCII characters above.
    for (int b = 0xA1; b <= 0xDF; ++b) characters.push_back(std::string(1, static_cast<char>(b)));
    // The range of lead bytes also spans the single-byte katakana, which is_cp932_lead has to
    // leave out. Each lead byte left gives 188 pairs: trail bytes 40 to FC are 189 values, less
    // 7F. Pairs that CP932 leaves unassigned go in too and are dropped after conversion.
    for (int lead = 0x81; lead <= 0xFC; ++lead)
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            if (is_cp932_lead(static_cast<unsigned char>(lead)) && trail != 0x7F)
                characters.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    int compared = 0;
    for (const std::string& cp932 : characters) {
        const std::string text = cp932_to_utf8(cp932);
        // EF BF BD is U+FFFD, the replacement character, in UTF-8.
        if (text.find("\xEF\xBF\xBD") != std::string::npos) continue;  // no character there
        ++compared;
        for (Cell_font font : {Cell_font::mincho, Cell_font::gothic})
            ASSERT_EQ(fixed.width(font, text), qt.width(font, text)) << text;
    }
    // Guards against an empty pass: if the conversion failed for most codes, the loop would skip
    // them and compare next to nothing.
    EXPECT_GT(compared, 7000);  // JIS X 0208 and the NEC and IBM rows
    for (Cell_font font : {Cell_font::mincho, Cell_font::gothic}) {
        EXPECT_EQ(fixed.metrics(font).ascent, qt.metrics(font).ascent);
        EXPECT_EQ(fixed.metrics(font).descent, qt.metrics(font).descent);
    }
}

// The counts are asserted before the loops because both sheets are indexed together. A failed
// ASSERT returns from this function only, so the caller still goes on to the next sheet.
void expect_same_sheet(const Sheet& browser, const Sheet& desktop) {
    constexpr double close = 1e-9;
    ASSERT_EQ(browser.texts.size(), desktop.texts.size());
    for (size_t i = 0; i < browser.texts.size(); ++i) {
        const Placed_text &b = browser.texts[i], &d = desktop.texts[i];
        // Texts are matched by their place in the drawing order, so once one differs the rest
        // would only report follow-on differences.
        ASSERT_EQ(b.text, d.text);
        EXPECT_EQ(b.font, d.font) << b.text;
        EXPECT_NEAR(b.size, d.size, close) << b.text;
        EXPECT_NEAR(b.x, d.x, close) << b.text;
        EXPECT_NEAR(b.baseline, d.baseline, close) << b.text;
        EXPECT_NEAR(b.width, d.width, close) << b.text;
    }
    ASSERT_EQ(browser.rules.size(), desktop.rules.size());
    for (size_t i = 0; i < browser.rules.size(); ++i) {
        const Rule &b = browser.rules[i], &d = desktop.rules[i];
        EXPECT_NEAR(b.x1, d.x1, close);
        EXPECT_NEAR(b.y1, d.y1, close);
        EXPECT_NEAR(b.x2, d.x2, close);
        EXPECT_NEAR(b.y2, d.y2, close);
        EXPECT_EQ(b.width, d.width);
        EXPECT_EQ(b.dashed, d.dashed);
    }
    EXPECT_EQ(browser.boxes.size(), desktop.boxes.size());
}

TEST(browser_layout_test, the_browser_lays_out_the_desktops_sheets) {
    const auto settings = test::settings_with("前期中間試験", "１年", 15, 7);
    const struct {
        const char* name;
        std::unique_ptr<Score_store> store;
    } files[] = {
        {"demo",
         test::processed_store(test::read_file(std::string(KOTENA_SOURCE_DIR) + "/samples/demo.csv"), settings)},
        {"limit file", test::processed_store(bench::largest_score_file(), settings)},
    };
    Qt_text_measure qt;
    Fixed_pitch_measure fixed;
    // By reference, as each entry owns its store through a unique_ptr and cannot be copied. One
    // store serves all 18 layouts of its file: 2 modes, 3 papers and 3 reports.
    for (const auto& file : files)
        for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track})
            for (Paper paper : {Paper::b4, Paper::a4, Paper::a3})
                for (size_t n = 0; n < 3; ++n) {
                    SCOPED_TRACE(std::string(file.name) + ", report " + std::to_string(n) + ", paper " +
                                 std::to_string(static_cast<int>(paper)) + ", mode " +
                                 std::to_string(static_cast<int>(mode)));
                    const Print_document document = printed_report(*file.store, mode, n);
                    const Page_layout browser(document, fixed, sheet_box(paper));
                    const Page_layout desktop(document, qt, sheet_box(sheet_layout(paper)));
                    // Ends the whole test on a mismatch, as the loop below asks both layouts for
                    // the same sheet numbers.
                    ASSERT_EQ(browser.sheet_count(), desktop.sheet_count());
                    for (int s = 0; s < browser.sheet_count(); ++s)
                        expect_same_sheet(browser.sheet(s), desktop.sheet(s));
                }
}

}  // namespace
}  // namespace kotena
