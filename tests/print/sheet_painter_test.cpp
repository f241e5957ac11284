#include "print/sheet_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <map>

#include "pdf_reading.h"
#include "print/page_layout.h"
#include "print/pdf_file.h"
#include "print/qt_text_measure.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::Pdf_page;
using test::Temp_dir;

// Sizes below are derived from the IPA fonts' metrics: half-width glyphs are
// 0.5 em wide, full-width ones 1 em; a table row is the font's ascent and
// descent (1.1022 em in IPA Mincho) plus 0.15 em above and below, so 1.4022
// em; a cell has 2 pt and 0.1 em of padding on either side of its text (the
// grids below have a rule after every column). A B4 sheet in landscape
// is 1032 x 729 pt (PDF pages are laid out in whole points), with margins of
// 29 pt 974 x 671 pt; the foot takes 18 pt of it and a 14 pt title (IPA
// Gothic, 1.0757 em) with half an em under it 22.06 pt.
constexpr double MARGIN = 10 * 72 / 25.4;  // 10 mm

struct Rendered {
    std::vector<test::Pdf_page_size> sizes;
    std::vector<Pdf_page> pages;
};

Rendered render(const Print_document& document, Paper paper = Paper::b4) {
    Temp_dir dir;
    const std::string path = dir.path("out.pdf");
    test::write_file(path, pdf_file(printable(document), paper, QStringLiteral("test")));
    return {test::pdf_page_sizes(path), test::pdf_words(path)};
}

// printf into a string.
template <typename... Args>
std::string formatted(const char* format, Args... args) {
    char text[32];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

Print_cell cell(const std::string& text, int span = 1) { return {text, span, Cell_align::center, Cell_font::mincho}; }

// A table of `groups` groups of two columns after a one-column lead; every
// cell holds eight digits that say where it is.
Print_block grid(const std::string& title, int groups, int body_rows) {
    Print_block block;
    block.title = title;
    block.table.lead = 1;
    block.table.group_width = 2;
    block.table.header_rows = 1;
    block.table.rule_after.assign(static_cast<size_t>(1 + 2 * groups), true);
    for (int r = 0; r <= body_rows; ++r) {
        Print_row row{cell(r == 0 ? "LEAD" : formatted("L%03d", r))};
        for (int g = 0; g < groups; ++g)
            for (int c = 0; c < 2; ++c) row.push_back(cell(formatted("%02d%d%05d", g, c, r)));
        block.table.rows.push_back(std::move(row));
    }
    return block;
}

double word_height(const test::Pdf_word& word) { return word.y_max - word.y_min; }

// Every word inside the margins, none smaller than the minimum size, and
// none but the sheet number in the band kept for it: 2 ems of its 9 pt text
// over the bottom margin.
void expect_inside_and_readable(const Rendered& rendered) {
    for (size_t p = 0; p < rendered.pages.size(); ++p) {
        const Pdf_page& page = rendered.pages[p];
        const double band = page.height - SHEET_MARGIN_POINTS - 18;
        const std::string foot[] = {std::to_string(p + 1), "/", std::to_string(rendered.pages.size())};
        for (const test::Pdf_word& word : page.words) {
            SCOPED_TRACE("sheet " + std::to_string(p + 1) + " word " + word.text);
            EXPECT_GE(word.x_min, MARGIN - 0.01);
            EXPECT_GE(word.y_min, MARGIN - 0.01);
            EXPECT_LE(word.x_max, page.width - MARGIN + 0.01);
            EXPECT_LE(word.y_max, page.height - MARGIN + 0.01);
            EXPECT_GE(word_height(word), MIN_POINTS - 0.01);
            if (word.y_max > band + 0.01) {
                EXPECT_GE(word.y_min, band - 0.01);
                EXPECT_NE(std::find(std::begin(foot), std::end(foot), word.text), std::end(foot));
            }
        }
    }
}

// The height of the words of a sheet that are cell text (eight digits).
std::vector<double> cell_heights(const Pdf_page& page) {
    std::vector<double> heights;
    for (const test::Pdf_word& word : page.words)
        if (word.text.size() == 8 && std::all_of(word.text.begin(), word.text.end(), ::isdigit))
            heights.push_back(word_height(word));
    return heights;
}

TEST(sheet_painter_test, a_table_with_room_to_spare_is_drawn_at_14_points_with_the_sheet_number_at_the_foot) {
    Print_document document;
    document.pages.push_back({{grid("小さな表", 3, 2)}});
    const Rendered rendered = render(document);
    ASSERT_EQ(rendered.pages.size(), 1u);
    expect_inside_and_readable(rendered);
    const auto lines = test::pdf_lines(rendered.pages[0]);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines.front(), std::vector<std::string>{"小さな表"});
    EXPECT_EQ(lines[1], (std::vector<std::string>{"LEAD", "00000000", "00100000", "01000000", "01100000", "02000000",
                                                  "02100000"}));
    EXPECT_EQ(lines.back(), (std::vector<std::string>{"1", "/", "1"}));
    for (double h : cell_heights(rendered.pages[0])) EXPECT_NEAR(h, MAX_POINTS, 0.01);
}

TEST(sheet_painter_test, a_table_too_large_shrinks_and_below_the_minimum_splits_into_even_parts) {
    struct Case {
        const char* what;
        int groups, body_rows;
        size_t sheets;
        double text_points;
    };
    const Case cases[] = {
        // 31 columns: 2.2 + 30 x 4.2 = 128.2 em and 31 x 4 pt wide:
        // (974 - 124) / 128.2.
        {"shrinks to fit the width", 15, 2, 1, 6.630},
        // 338.2 em and 324 pt: 2353 pt at 6 pt. Two parts of 20 groups
        // would be 1185 pt wide, three of 14, 13, 13 fit; the widest, 119.8
        // em and 116 pt, sets the size of all: (974 - 116) / 119.8.
        {"splits between groups", 40, 2, 3, 7.162},
        // 630.94 pt for rows (IPA Gothic's 1.07569 em under the title): 75
        // rows of 6 pt, so 74 body rows a part with the header; three parts
        // of 67, 67, 66 with their header: 630.94 / (68 x 1.40206).
        {"splits between rows", 1, 200, 3, 6.618},
        // 74 body rows and the header just fit: 630.94 / (75 x 1.40206).
        {"fills a sheet with the rows that fit", 1, 74, 1, 6.000},
        // One more, and each part needs room for the header it repeats: two
        // parts of 38 and 37 body rows, which grow to 630.94 / (39 x 1.40206).
        {"splits one row more in two", 1, 75, 2, 11.539},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Print_document document;
        document.pages.push_back({{grid("表", c.groups, c.body_rows)}});
        const Rendered rendered = render(document);
        ASSERT_EQ(rendered.pages.size(), c.sheets);
        expect_inside_and_readable(rendered);
        std::map<std::string, int> seen;
        for (size_t p = 0; p < rendered.pages.size(); ++p) {
            const auto lines = test::pdf_lines(rendered.pages[p]);
            // Each part repeats the title, the lead column and the header
            // row; the title marks the parts after the first.
            EXPECT_EQ(lines.front(), std::vector<std::string>{p == 0 ? "表" : "表（続き）"});
            EXPECT_EQ(lines.at(1).front(), "LEAD");
            EXPECT_EQ(lines.back(), (std::vector<std::string>{std::to_string(p + 1), "/", std::to_string(c.sheets)}));
            for (double h : cell_heights(rendered.pages[p])) EXPECT_NEAR(h, c.text_points, 0.01);
            for (const test::Pdf_word& word : rendered.pages[p].words) ++seen[word.text];
        }
        // Nothing is lost or drawn twice, apart from what every part repeats.
        for (int r = 1; r <= c.body_rows; ++r)
            for (int g = 0; g < c.groups; ++g)
                for (int col = 0; col < 2; ++col) EXPECT_EQ(seen[formatted("%02d%d%05d", g, col, r)], 1);
        for (int g = 0; g < c.groups; ++g)
            EXPECT_EQ(seen[formatted("%02d%d%05d", g, 0, 0)], c.groups == 1 ? static_cast<int>(c.sheets) : 1);
    }
}

TEST(sheet_painter_test, the_blocks_of_a_page_share_a_sheet_unless_that_takes_them_below_the_minimum) {
    struct Case {
        int body_rows;
        size_t sheets;
        double text_points;
    };
    const Case cases[] = {
        // Two titles take 44.12 pt of the 653; two tables of 16 rows and the
        // 2 em gap between them 46.87 em: (653 - 44.12) / 46.87.
        {15, 1, 12.992},
        // Of 31 rows, 88.93 em: (653 - 44.12) / 88.93.
        {30, 1, 6.847},
        // Together they would need 5.2 pt, so each takes a sheet of its own
        // and grows: 630.94 / (41 x 1.40206).
        {40, 2, 10.976},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body_rows);
        Print_document document;
        document.pages.push_back({{grid("上", 1, c.body_rows), grid("下", 1, c.body_rows)}});
        const Rendered rendered = render(document);
        ASSERT_EQ(rendered.pages.size(), c.sheets);
        expect_inside_and_readable(rendered);
        for (const Pdf_page& page : rendered.pages)
            for (double h : cell_heights(page)) EXPECT_NEAR(h, c.text_points, 0.01);
    }
}

TEST(sheet_painter_test, every_paper_is_landscape_with_the_fonts_embedded) {
    struct Case {
        Paper paper;
        double width, height;  // points: millimetres x 72 / 25.4, rounded
    };
    const Case cases[] = {
        {Paper::b4, 1032, 729},
        {Paper::a4, 842, 595},
        {Paper::a3, 1191, 842},
    };
    Print_document document;
    for (int p = 0; p < 2; ++p) document.pages.push_back({{grid("用紙", 12, 20)}});
    for (const Case& c : cases) {
        Temp_dir dir;
        const std::string path = dir.path("paper.pdf");
        const std::string bytes = pdf_file(printable(document), c.paper, QStringLiteral("paper"));
        // Subsets of the fonts: IPA Mincho alone is 8 MB.
        EXPECT_LT(bytes.size(), 200000u);
        test::write_file(path, bytes);
        const auto sizes = test::pdf_page_sizes(path);
        ASSERT_EQ(sizes.size(), 2u);
        for (const auto& size : sizes) {
            EXPECT_EQ(size.width, c.width);
            EXPECT_EQ(size.height, c.height);
        }
        const auto fonts = test::pdf_fonts(path);
        std::vector<std::string> names;
        for (const auto& font : fonts) {
            EXPECT_TRUE(font.embedded) << font.name;
            names.push_back(font.name);
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"IPAGothic", "IPAMincho"}));
        Rendered rendered{sizes, test::pdf_words(path)};
        expect_inside_and_readable(rendered);
    }
}

// The Qt page of a paper is the layout's: the same paper, the same printed area.
TEST(sheet_painter_test, the_page_of_each_paper_is_the_layouts_sheet_box) {
    for (Paper paper : {Paper::b4, Paper::a4, Paper::a3}) {
        const Sheet_box qt = sheet_box(sheet_layout(paper));
        const Sheet_box plain = sheet_box(paper);
        EXPECT_EQ(qt.paper_width, plain.paper_width);
        EXPECT_EQ(qt.paper_height, plain.paper_height);
        EXPECT_EQ(qt.left, plain.left);
        EXPECT_EQ(qt.top, plain.top);
        EXPECT_EQ(qt.width, plain.width);
        EXPECT_EQ(qt.height, plain.height);
    }
}

// Read back through the fonts' own character map. Where the IPA fonts give
// two characters one glyph (･ and ·, ～ and 〜, ￢ and ¬), a PDF reader names
// the glyph by one of them: the sheet looks right, but such characters are
// left out here.
TEST(sheet_painter_test, text_is_drawn_as_it_is) {
    const std::string texts[] = {
        "_&%#\"\\{}~^$",
        "ｶﾞｯｺｳﾉｾｲﾄｰ｡",
        "髙﨑①Ⅱ㈱",
        "<b>&amp;</b>",
    };
    Print_document document;
    Print_block block;
    block.title = "題";
    block.table.rule_after = {true};
    for (const std::string& text : texts) block.table.rows.push_back({cell(text)});
    document.pages.push_back({{block}});
    const Rendered rendered = render(document);
    ASSERT_EQ(rendered.pages.size(), 1u);
    const auto lines = test::pdf_lines(rendered.pages[0]);
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(lines[i + 1], std::vector<std::string>{texts[i]});
}

// A chart's shapes: a bar in its gray, a thick line, and a dashed cut line
// whose gaps show the paper.
TEST(sheet_painter_test, boxes_and_lines_are_drawn_in_their_gray_width_and_dashes) {
    Sheet sheet;
    sheet.boxes.push_back({10, 10, 20, 40, 0.5});
    sheet.rules.push_back({40, 10, 40, 50, 4.0});
    Rule cut{0, 60, 100, 60, 1.0};
    cut.dashed = true;
    sheet.rules.push_back(cut);
    QImage image(100, 70, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        Qt_text_measure fonts;
        paint_sheet(painter, fonts, sheet, 1.0, QPointF(0, 0));
    }
    EXPECT_EQ(qGray(image.pixel(20, 30)), 128);  // inside the bar
    EXPECT_EQ(qGray(image.pixel(5, 30)), 255);   // beside it
    EXPECT_LT(qGray(image.pixel(41, 30)), 64);   // the thick line, 2 px right of its middle
    EXPECT_EQ(qGray(image.pixel(45, 30)), 255);
    int dark = 0, light = 0;
    for (int x = 0; x < 100; ++x) (qGray(image.pixel(x, 60)) < 128 ? dark : light) += 1;
    EXPECT_GT(dark, 20);
    EXPECT_GT(light, 20);
}

}  // namespace
}  // namespace kotena
