// The page layout on its own, measured with a fixed-pitch font of round
// figures, so that every place on a sheet is worked out by hand.
#include "print/page_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "print/fixed_pitch.h"

namespace kotena {
namespace {

using test::Fixed_pitch;

Print_cell cell(const std::string& text, Cell_align align = Cell_align::center) {
    return {text, 1, align, Cell_font::mincho};
}

struct Text_place {
    std::string text;
    double size, x, baseline;
};

std::vector<Text_place> places(const Sheet& sheet) {
    std::vector<Text_place> out;
    for (const Placed_text& t : sheet.texts) out.push_back({t.text, t.size, t.x, t.baseline});
    return out;
}

void expect_places(const std::vector<Text_place>& got, const std::vector<Text_place>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].text);
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_NEAR(got[i].size, want[i].size, 1e-9);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
        EXPECT_NEAR(got[i].baseline, want[i].baseline, 1e-9);
    }
}

void expect_rules(const std::vector<Rule>& got, const std::vector<Rule>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x1, want[i].x1, 1e-9);
        EXPECT_NEAR(got[i].y1, want[i].y1, 1e-9);
        EXPECT_NEAR(got[i].x2, want[i].x2, 1e-9);
        EXPECT_NEAR(got[i].y2, want[i].y2, 1e-9);
    }
}

TEST(page_layout_test, every_paper_is_landscape_with_margins_of_29_points) {
    struct Case {
        Paper paper;
        double width, height;
    };
    const Case cases[] = {{Paper::b4, 1032, 729}, {Paper::a4, 842, 595}, {Paper::a3, 1191, 842}};
    for (const Case& c : cases) {
        const Sheet_box box = sheet_box(c.paper);
        EXPECT_EQ(box.paper_width, c.width);
        EXPECT_EQ(box.paper_height, c.height);
        EXPECT_EQ(box.left, 29);
        EXPECT_EQ(box.top, 29);
        EXPECT_EQ(box.width, c.width - 58);
        EXPECT_EQ(box.height, c.height - 58);
    }
}

// A table of two columns without a rule between them, on B4 (the printed
// area from 29, 29, 974 x 671 pt), small enough to grow to 14 pt. A column
// is 1 em of text with 2 pt of padding on either side and 0.1 em more
// beside a rule: 19.4 pt wide. A row is 1 em with 0.15 em above and below:
// 18.2 pt high. The 14 pt title is 14 pt high with 7 pt under it, so the
// table's top is at 50.
TEST(page_layout_test, texts_and_rules_stand_where_the_measures_put_them) {
    Print_document document;
    Print_block block;
    block.title = "表";
    block.table.rule_after = {false, true};
    block.table.header_rows = 1;
    block.table.rows = {{cell("ab"), cell("字")}, {cell("1", Cell_align::left), cell("23", Cell_align::right)}};
    document.pages.push_back({{block}});
    Fixed_pitch measure;
    const Page_layout layout(document, measure, sheet_box(Paper::b4));
    ASSERT_EQ(layout.sheet_count(), 1);
    const Sheet sheet = layout.sheet(0);
    // Baselines 0.95 em under each row's top; the foot "1 / 1", 2.5 em at
    // 9 pt, centred, its baseline 0.2 em over the printed area's foot.
    expect_places(places(sheet), {
                                     {"表", 14, 29, 29 + 0.8 * 14},
                                     {"ab", 14, 29 + 3.4, 63.3},   // centred between 3.4 and 17.4
                                     {"字", 14, 29 + 21.4, 63.3},  // between 21.4 and 36.8
                                     {"1", 14, 29 + 3.4, 81.5},    // after 3.4 pt of padding
                                     {"23", 14, 29 + 21.4, 81.5},  // before 3.4 pt of padding
                                     {"1 / 1", 9, 29 + (974 - 22.5) / 2, 29 + 671 - 0.2 * 9},
                                 });
    // The left edge, a line over and under each row, and the one rule of
    // the right column; none between the columns.
    expect_rules(sheet.rules, {{29, 50, 29, 86.4},
                               {29, 50, 67.8, 50},
                               {29, 68.2, 67.8, 68.2},
                               {29, 86.4, 67.8, 86.4},
                               {67.8, 50, 67.8, 86.4}});
}

// Every text stands 2 pt or more clear of its cell's edges, however small:
// of a rule beside it, and of the text of the next cell where no rule parts
// them (an attendance number and the name beside it).
TEST(page_layout_test, text_stands_at_least_2_points_clear_of_every_cell_edge) {
    // Groups of 5 columns as in the cohort list, the 4th without a rule:
    // each 10.8 em and 20 pt wide, so 11 of them fit at (974 - 220) / 118.8
    // = 6.35 pt, close to the least size, and one at the largest.
    for (int groups : {1, 11}) {
        SCOPED_TRACE(groups);
        Print_document document;
        Print_block block;
        block.title = "表";
        for (int g = 0; g < groups; ++g)
            block.table.rule_after.insert(block.table.rule_after.end(), {true, true, true, false, true});
        for (int r = 0; r < 3; ++r) {
            Print_row row;
            for (int g = 0; g < groups; ++g)
                row.insert(row.end(), {cell("12", Cell_align::right), cell("345", Cell_align::right),
                                       cell("61.49", Cell_align::right), cell("10", Cell_align::right),
                                       cell("山本太郎", Cell_align::left)});
            block.table.rows.push_back(std::move(row));
        }
        document.pages.push_back({{block}});
        Fixed_pitch measure;
        const Page_layout layout(document, measure, sheet_box(Paper::b4));
        ASSERT_EQ(layout.sheet_count(), 1);
        const Sheet sheet = layout.sheet(0);
        size_t cells = 0;
        for (const Placed_text& text : sheet.texts) {
            if (text.text == "表" || text.text == "1 / 1") continue;
            ++cells;
            EXPECT_GE(text.size, MIN_POINTS);
            EXPECT_LT(text.size, groups == 1 ? 14.01 : 6.4);
            for (const Rule& rule : sheet.rules) {
                if (rule.x1 != rule.x2 || rule.y1 > text.baseline || rule.y2 < text.baseline) continue;
                EXPECT_FALSE(rule.x1 > text.x - 2 + 1e-9 && rule.x1 < text.x + text.width + 2 - 1e-9)
                    << text.text << " at " << text.x << " beside the rule at " << rule.x1;
            }
            for (const Placed_text& other : sheet.texts)
                if (&other != &text && other.baseline == text.baseline && other.x > text.x) {
                    EXPECT_GE(other.x - (text.x + text.width), 4 - 1e-9) << text.text << " and " << other.text;
                }
        }
        EXPECT_EQ(cells, static_cast<size_t>(15 * groups));
    }
}

// A table that fits with room to spare grows its text up to 14 pt, until it
// fills the sheet's width or its height above the foot's band.
TEST(page_layout_test, a_table_with_room_to_spare_grows_until_it_fills_the_width_or_the_height) {
    struct Case {
        const char* what;
        int columns, rows;
        double size;
        double right, bottom;  // the table's outer rules
    };
    const Case cases[] = {
        // 1 column of 0.7 em and 4 pt, 3 rows of 1.3 em: room for more.
        {"grows to the largest size", 1, 3, 14, 29 + 0.7 * 14 + 4, 50 + 3 * 1.3 * 14},
        // 30 columns of 2.2 em and 4 pt: (974 - 120) / 66.
        {"fills the width", 30, 3, 854.0 / 66, 29 + 974, 50 + 3 * 1.3 * 854.0 / 66},
        // 40 rows of 1.3 em under the 21 pt title, over the 18 pt foot:
        // (671 - 18 - 21) / 52.
        {"fills the height", 1, 40, 632.0 / 52, 29 + 0.7 * 632.0 / 52 + 4, 29 + 671 - 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Print_document document;
        Print_block block;
        block.title = "表";
        block.table.rule_after.assign(static_cast<size_t>(c.columns), true);
        for (int r = 0; r < c.rows; ++r) {
            Print_row row;
            for (int col = 0; col < c.columns; ++col) row.push_back(cell(c.columns == 1 ? "1" : "1234"));
            block.table.rows.push_back(std::move(row));
        }
        document.pages.push_back({{block}});
        Fixed_pitch measure;
        const Page_layout layout(document, measure, sheet_box(Paper::b4));
        ASSERT_EQ(layout.sheet_count(), 1);
        const Sheet sheet = layout.sheet(0);
        EXPECT_NEAR(sheet.texts[1].size, c.size, 1e-9);
        double right = 0, bottom = 0;
        for (const Rule& rule : sheet.rules) right = std::max(right, rule.x2), bottom = std::max(bottom, rule.y2);
        EXPECT_NEAR(right, c.right, 1e-9);
        EXPECT_NEAR(bottom, c.bottom, 1e-9);
    }
}

// At 6 pt a row is 7.8 pt; under the 21 pt title 632 pt hold 81 rows, so
// a header and 100 body rows go on two sheets of 50 body rows each.
TEST(page_layout_test, the_parts_of_a_split_table_after_the_first_are_marked_in_the_title) {
    struct Case {
        const char* title;
        size_t continued_at;
        const char* continued;
    };
    const Case cases[] = {
        {"《１組 No.1》", std::string("《１組 No.1").size(), "《１組 No.1（続き）》"},
        {"《１組》", std::string::npos, "《１組》（続き）"},
        {"表", std::string::npos, "表（続き）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Print_document document;
        Print_block block;
        block.title = c.title;
        block.continued_at = c.continued_at;
        block.table.rule_after = {true};
        block.table.header_rows = 1;
        for (int r = 0; r <= 100; ++r) block.table.rows.push_back({cell(std::to_string(r))});
        document.pages.push_back({{block}});
        Fixed_pitch measure;
        const Page_layout layout(document, measure, sheet_box(Paper::b4));
        ASSERT_EQ(layout.sheet_count(), 2);
        const Sheet first = layout.sheet(0), second = layout.sheet(1);
        EXPECT_EQ(first.texts.front().text, c.title);
        EXPECT_EQ(second.texts.front().text, c.continued);
        // Each part repeats the header, then its own rows.
        EXPECT_EQ(first.texts[1].text, "0");
        EXPECT_EQ(first.texts[2].text, "1");
        EXPECT_EQ(second.texts[1].text, "0");
        EXPECT_EQ(second.texts[2].text, "51");
    }
}

}  // namespace
}  // namespace kotena
