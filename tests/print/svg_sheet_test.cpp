/*
 * Checks the SVG text written for a sheet of placed boxes, rules and texts, without a layout or a
 * font. Sheets are filled by hand and passed through svg_sheet; a whole document is compared where
 * order and grouping matter, and one element or fill is searched for where a table of cases varies
 * a single thing. The number and text helpers are then tested directly, since coordinates and
 * characters in the sheets depend on their rounding and escaping.
 */
#include "print/svg_sheet.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kotena {
namespace {

TEST(svg_sheet_test, a_sheet_is_its_paper_with_boxes_then_rules_then_texts_by_font_and_size) {
    Sheet_box box;
    box.paper_width = 100, box.paper_height = 50;
    Sheet sheet;
    // The first and third boxes share gray 0.5, so they are expected in one path (0.5 x 255 rounds
    // to 128), ahead of the black box placed between them.
    sheet.boxes = {{10, 20, 30, 5, 0.5}, {60, 10, 5, 2.5, 0}, {50, 20, 10, 5, 0.5}};
    // The rules without a width or dash are expected at 0.5 and solid, joined in one path although
    // the dashed one stands between them.
    sheet.rules = {{1, 2, 3, 2}, {0, 10, 100, 10, 1.0, true}, {1, 4, 3, 4}};
    // Groups follow the first use of a font and size, so "1" and "9" join the first group. "1"
    // runs from 3 to 8 and the name starts at 12.25 on the same baseline, hence dx 4.25 and a
    // length of 57.25 - 3 = 54.25. The empty text yields no element, and a width of 0 no
    // textLength.
    sheet.texts = {{"生徒<A&B>", Cell_font::mincho, 10, 12.25, 30.5, 45.0},
                   {"題", Cell_font::gothic, 14, 0, 14.0001, 0},
                   {"", Cell_font::mincho, 10, 1, 1, 0},
                   {"組", Cell_font::mincho, 8, 1, 2, 8},
                   {"1", Cell_font::mincho, 10, 3, 30.5, 5},
                   {"9", Cell_font::mincho, 10, 3, 40, 5}};
    EXPECT_EQ(svg_sheet(sheet, box),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100pt\" height=\"50pt\" viewBox=\"0 0 100 50\" "
              "xml:space=\"preserve\">"
              "<rect width=\"100\" height=\"50\" fill=\"#fff\"/>"
              "<path fill=\"rgb(128,128,128)\" d=\"M10 20h30v5h-30zM50 20h10v5h-10z\"/>"
              "<path fill=\"rgb(0,0,0)\" d=\"M60 10h5v2.5h-5z\"/>"
              "<path fill=\"none\" stroke=\"#000\" stroke-width=\"0.5\" stroke-linecap=\"square\" "
              "d=\"M1 2L3 2M1 4L3 4\"/>"
              "<path fill=\"none\" stroke=\"#000\" stroke-width=\"1\" stroke-dasharray=\"4 2\" d=\"M0 10L100 10\"/>"
              "<g font-family=\"IPAMincho,'IPA明朝','MS Mincho','ＭＳ 明朝',serif\" font-size=\"10\">"
              "<text x=\"3\" y=\"30.5\" dx=\"0 4.25\" textLength=\"54.25\">1生徒&lt;A&amp;B&gt;</text>"
              "<text x=\"3\" y=\"40\" textLength=\"5\">9</text></g>"
              "<g font-family=\"IPAGothic,'IPAゴシック','MS Gothic','ＭＳ ゴシック',sans-serif\" font-size=\"14\">"
              "<text x=\"0\" y=\"14\">題</text></g>"
              "<g font-family=\"IPAMincho,'IPA明朝','MS Mincho','ＭＳ 明朝',serif\" font-size=\"8\">"
              "<text x=\"1\" y=\"2\" textLength=\"8\">組</text></g>"
              "</svg>");
}

// A text of a line starts where the one before it ends, moved by dx to
// where it was placed; dx counts one number for each character.
TEST(svg_sheet_test, a_line_moves_each_text_from_the_end_of_the_one_before) {
    struct Placed {
        std::string text;
        double x, width;
    };
    // In the rounding case both true gaps are 3.333, yet the first dx is 3.34: the start 0.004 is
    // written as 0, so "1" ends at 3.333 and 6.67 - 3.333 = 3.337. Carrying the written positions
    // forward keeps small errors from piling up along a line.
    const struct {
        const char* note;
        std::vector<Placed> texts;
        const char* element;
    } cases[] = {
        {"apart", {{"12", 0, 10}, {"組", 20, 10}}, "<text x=\"0\" y=\"9\" dx=\"0 0 10\" textLength=\"30\">12組</text>"},
        {"in the order of their places",
         {{"組", 20, 10}, {"12", 0, 10}},
         "<text x=\"0\" y=\"9\" dx=\"0 0 10\" textLength=\"30\">12組</text>"},
        {"overlapping",
         {{"12", 0, 10}, {"3", 8, 5}},
         "<text x=\"0\" y=\"9\" dx=\"0 0 -2\" textLength=\"13\">123</text>"},
        {"side by side: no dx", {{"1", 5, 5}, {"ｶﾞ", 10, 10}}, "<text x=\"5\" y=\"9\" textLength=\"15\">1ｶﾞ</text>"},
        {"rounding does not add up",
         {{"1", 0.004, 3.333}, {"2", 6.67, 3.333}, {"3", 13.336, 3.333}},
         "<text x=\"0\" y=\"9\" dx=\"0 3.34 3.33\" textLength=\"16.67\">123</text>"},
        {"a byte that is not UTF-8 is one character",
         {{"a\xFF"
           "b",
           0, 20},
          {"c", 30, 5}},
         "<text x=\"0\" y=\"9\" dx=\"0 0 0 10\" textLength=\"35\">a\xEF\xBF\xBD"
         "bc</text>"},
        {"a control character is a space of its own",
         {{"1\t2", 0, 15}, {"3", 20, 5}},
         "<text x=\"0\" y=\"9\" dx=\"0 0 0 5\" textLength=\"25\">1 23</text>"},
        {"beyond the first plane: a text of its own, stretched as a whole",
         {{"\xF0\xA0\xAE\xB7組", 0, 20}, {"1", 30, 5}},
         "<text x=\"0\" y=\"9\" textLength=\"20\" lengthAdjust=\"spacingAndGlyphs\">\xF0\xA0\xAE\xB7組</text>"
         "<text x=\"30\" y=\"9\" textLength=\"5\">1</text>"},
    };
    for (const auto& c : cases) {
        Sheet sheet;
        // Font, size and baseline are the same for all, so the texts of a case count as one line
        // and only place and width differ.
        for (const Placed& t : c.texts) sheet.texts.push_back({t.text, Cell_font::gothic, 10, t.x, 9, t.width});
        const std::string svg = svg_sheet(sheet, {});
        EXPECT_NE(svg.find(c.element), std::string::npos) << c.note << ": " << svg;
    }
}

TEST(svg_sheet_test, an_empty_sheet_is_white_paper) {
    Sheet_box box = sheet_box(Paper::b4);
    EXPECT_EQ(svg_sheet(Sheet{}, box),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1032pt\" height=\"729pt\" viewBox=\"0 0 1032 729\" "
              "xml:space=\"preserve\"><rect width=\"1032\" height=\"729\" fill=\"#fff\"/></svg>");
}

// Values outside 0 to 1 are clamped. The white cases can't be met by the paper's own rectangle,
// whose fill is written #fff.
TEST(svg_sheet_test, grays_run_from_black_to_white) {
    const struct {
        double gray;
        const char* fill;
    } cases[] = {{0, "rgb(0,0,0)"},
                 {1, "rgb(255,255,255)"},
                 {0.8, "rgb(204,204,204)"},
                 {-1, "rgb(0,0,0)"},
                 {2, "rgb(255,255,255)"}};
    for (const auto& c : cases) {
        Sheet sheet;
        sheet.boxes = {{0, 0, 1, 1, c.gray}};
        EXPECT_NE(svg_sheet(sheet, {}).find(std::string("fill=\"") + c.fill + "\""), std::string::npos) << c.gray;
    }
}

// Trailing zeros go, and a value that rounds to zero loses its minus sign; 99.996 carries over to
// 100. NaN, infinity and 1e13 come out as 0, so the attribute still holds a number.
TEST(svg_sheet_test, numbers_are_points_to_a_hundredth) {
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12.5, "12.5"},
        {-0.25, "-0.25"},
        {1032, "1032"},
        {0.1, "0.1"},
        {0.05, "0.05"},
        {2.678, "2.68"},
        {123.4567, "123.46"},
        {99.996, "100"},
        {0.004, "0"},
        {-0.004, "0"},
        {0.006, "0.01"},
        {-1.0506, "-1.05"},
        {-10.7, "-10.7"},
        {1e13, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(svg_number(c.x), c.text) << c.x;
}

TEST(svg_sheet_test, text_is_escaped_for_xml) {
    const struct {
        const char* note;
        // A std::string rather than a char pointer, because the controls case contains a NUL byte
        // and needs its explicit length of 5.
        std::string text;
        std::string shown;
    } cases[] = {
        {"markup", "a&b<c>d", "a&amp;b&lt;c&gt;d"},
        {"quotes stay", "\"'", "\"'"},
        {"Japanese stays", "１年１組　生徒Ａ ｶﾞ", "１年１組　生徒Ａ ｶﾞ"},
        {"controls become spaces", std::string("\t\x01x\x7F\0", 5), "  x  "},
        {"a byte that is not UTF-8",
         "a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"a character cut short", "\xE7\x94", "\xEF\xBF\xBD"},
        {"a noncharacter", "\xEF\xBF\xBE", "\xEF\xBF\xBD"},
        {"beyond the first plane", "\xF0\xA0\xAE\xB7", "\xF0\xA0\xAE\xB7"},
    };
    // Quotes may stay as they are because the text becomes element content, not an attribute
    // value. The two bytes of the character cut short give one replacement character, not two.
    for (const auto& c : cases) EXPECT_EQ(svg_text(c.text), c.shown) << c.note;
}

}  // namespace
}  // namespace kotena
