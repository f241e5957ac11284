// The slips' layout on its own, measured with a fixed-pitch font of round
// figures: the sheets each class takes, the least text size, the cut lines
// and the bars of 偏差値.
#include "print/slip_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "print/fixed_pitch.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::Fixed_pitch;

// A score file of `subjects` subjects (科目1, 科目2 ...) and classes of the
// sizes given, with names of 27 bytes, an elective not taken and an
// absence here and there.
std::string score_file(int subjects, const std::vector<int>& class_sizes) {
    std::vector<std::string> lines{"F,KOTENA"};
    std::string names = "#,組,番,氏名";
    for (int s = 1; s <= subjects; ++s) names += ",科目" + std::to_string(s);
    lines.push_back(names);
    int student = 0;
    for (size_t k = 0; k < class_sizes.size(); ++k)
        for (int n = 1; n <= class_sizes[k]; ++n, ++student) {
            std::string line = "$," + std::to_string(k + 1) + "," + std::to_string(n) + ",ながいながいなまえのせいとX";
            for (int s = 0; s < subjects; ++s) {
                const int r = (student * 37 + s * 11) % 41;
                line += "," + std::to_string(r == 3 ? 888 : r == 7 ? 999 : (student * 13 + s * 29) % 101);
            }
            lines.push_back(line);
        }
    return test::sj_lines(lines);
}

struct Text_box {
    double left, top, right, bottom;
};

// As Fixed_pitch measures: 0.8 em over the baseline, 0.2 em under it.
Text_box box_of(const Placed_text& text) {
    return {text.x, text.baseline - 0.8 * text.size, text.x + text.width, text.baseline + 0.2 * text.size};
}

bool overlap(const Text_box& a, const Text_box& b) {
    const double e = 1e-9;
    return a.left < b.right - e && b.left < a.right - e && a.top < b.bottom - e && b.top < a.bottom - e;
}

// The class of each slip on a sheet, from the line that names the student.
std::vector<std::string> classes_on(const Sheet& sheet) {
    std::vector<std::string> classes;
    for (const Placed_text& text : sheet.texts) {
        const size_t at = text.text.find("組　");
        if (at != std::string::npos && text.text.find("番　") != std::string::npos)
            classes.push_back(text.text.substr(0, at));
    }
    return classes;
}

struct Paper_case {
    Paper paper;
    const char* name;
};
const Paper_case papers[] = {{Paper::a4, "A4"}, {Paper::b4, "B4"}, {Paper::a3, "A3"}};

// Each class from a new sheet, its sheets full but for its last: four slips
// to a sheet where they fit at 8 pt, two (one over the other) where a slip
// needs the sheet's width. Worked out with the fixed pitch: a figure column
// is 3.5 em (未受験 and padding), the labels' 4.5 em, a slip 23.44 em high.
TEST(slip_sheets_test, each_class_begins_a_new_sheet_and_fills_its_sheets_before_the_next) {
    struct Case {
        int subjects;
        Paper paper;
        size_t per_sheet;
    };
    const Case cases[] = {
        // 3 subjects: the 27-byte name's line, 24.7 em wide, decides; 2 x 2 everywhere.
        {3, Paper::a4, 4},
        {3, Paper::b4, 4},
        {3, Paper::a3, 4},
        // 12 subjects, 50 em: two across need (784 - 24) / 2 / 50 = 7.6 pt on A4.
        {12, Paper::a4, 2},
        {12, Paper::b4, 4},
        {12, Paper::a3, 4},
        // 25 subjects, 95.5 em: one across, 8.2 pt on A4; on A3 two bands of 13
        // columns fit two across and two down at 8.4 pt.
        {25, Paper::a4, 2},
        {25, Paper::b4, 2},
        {25, Paper::a3, 4},
    };
    const std::vector<int> sizes{5, 1, 4, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.subjects) + " subjects, paper " + std::to_string(static_cast<int>(c.paper)));
        const auto store = test::processed_store(score_file(c.subjects, sizes));
        const Analysis analysis = analysis_model(*store, Cohort_mode::grade);
        Fixed_pitch measure;
        const Printable slips = slip_sheets(analysis);
        const auto layout = slips(measure, sheet_box(c.paper));
        std::vector<std::pair<std::string, size_t>> got;
        for (int n = 0; n < layout->sheet_count(); ++n) {
            const std::vector<std::string> classes = classes_on(layout->sheet(n));
            ASSERT_FALSE(classes.empty()) << "sheet " << n + 1;
            for (const std::string& k : classes) EXPECT_EQ(k, classes.front()) << "sheet " << n + 1;
            got.push_back({classes.front(), classes.size()});
        }
        std::vector<std::pair<std::string, size_t>> expected;
        const char* const labels[] = {"１", "２", "３", "４"};
        for (size_t k = 0; k < sizes.size(); ++k)
            for (size_t left = static_cast<size_t>(sizes[k]); left > 0; left -= std::min(left, c.per_sheet))
                expected.push_back({labels[k], std::min(left, c.per_sheet)});
        EXPECT_EQ(got, expected);
    }
}

// Every text at 8 pt or more and on the printed area, none over another,
// none across a cut line; the cut lines dashed, between every two slips.
TEST(slip_sheets_test, slips_keep_apart_on_the_sheet_at_8_points_or_more) {
    for (int subjects : {1, 3, 12, 25}) {
        const auto store = test::processed_store(score_file(subjects, {6, 3}));
        const Analysis analysis = analysis_model(*store, Cohort_mode::track);
        for (const Paper_case& paper : papers) {
            SCOPED_TRACE(std::to_string(subjects) + " subjects on " + paper.name);
            Fixed_pitch measure;
            const Sheet_box box = sheet_box(paper.paper);
            const Printable slips = slip_sheets(analysis);
            const auto layout = slips(measure, box);
            ASSERT_GT(layout->sheet_count(), 0);
            for (int n = 0; n < layout->sheet_count(); ++n) {
                const Sheet sheet = layout->sheet(n);
                for (size_t i = 0; i < sheet.texts.size(); ++i) {
                    const Placed_text& text = sheet.texts[i];
                    const Text_box b = box_of(text);
                    EXPECT_GE(text.size, SLIP_MIN_POINTS) << text.text;
                    EXPECT_GE(b.left, box.left - 1e-9) << text.text;
                    EXPECT_GE(b.top, box.top - 1e-9) << text.text;
                    EXPECT_LE(b.right, box.left + box.width + 1e-9) << text.text;
                    EXPECT_LE(b.bottom, box.top + box.height + 1e-9) << text.text;
                    for (size_t j = i + 1; j < sheet.texts.size(); ++j)
                        EXPECT_FALSE(overlap(b, box_of(sheet.texts[j]))) << text.text << " / " << sheet.texts[j].text;
                    for (const Rule& rule : sheet.rules) {
                        if (!rule.dashed) continue;
                        const Text_box line{std::min(rule.x1, rule.x2), std::min(rule.y1, rule.y2),
                                            std::max(rule.x1, rule.x2), std::max(rule.y1, rule.y2)};
                        const bool crossed =
                            b.left < line.right && line.left < b.right && b.top < line.bottom && line.top < b.bottom;
                        EXPECT_FALSE(crossed) << text.text << " across a cut line";
                    }
                }
                // Two slips to a sheet, one over the other, are cut apart by one
                // line across; four by one more, down the middle.
                const size_t on_sheet = classes_on(sheet).size();
                size_t across = 0, down = 0;
                for (const Rule& rule : sheet.rules)
                    if (rule.dashed) ++(rule.x1 == rule.x2 ? down : across);
                if (on_sheet >= 2) {
                    EXPECT_GE(across + down, 1u);
                }
                if (on_sheet >= 3) {
                    EXPECT_EQ(across + down, 2u);
                }
            }
        }
    }
}

// Thirteen classes of one student, one slip to a sheet. 科目1: 100 once and 0
// twelve times, 偏差値 50 + 10 √12 = 84.6 beyond the scale and 47.1; 科目2 the
// other way round, 15.4 and 52.9; 科目3: every score the same, 50.0, no bar;
// 科目4 not taken by the second student, no bar there.
TEST(slip_sheets_test, bars_rise_and_fall_from_the_heavy_line_at_50_to_each_deviation_value) {
    std::vector<std::string> lines{"F,KOTENA", "#,組,番,氏名,科目1,科目2,科目3,科目4"};
    for (int k = 1; k <= 13; ++k)
        lines.push_back("$," + std::to_string(k) + ",1,生徒" + std::to_string(k) +
                        (k == 1 ? ",100,0,50," : ",0,100,50,") + (k == 2 ? "888" : std::to_string(30 + k)));
    const auto store = test::processed_store(test::sj_lines(lines));
    const Analysis analysis = analysis_model(*store, Cohort_mode::grade);
    Fixed_pitch measure;
    const Printable slips = slip_sheets(analysis);
    const auto layout = slips(measure, sheet_box(Paper::b4));
    ASSERT_EQ(layout->sheet_count(), 13);
    for (int n = 0; n < 13; ++n) {
        SCOPED_TRACE(n + 1);
        const Slip& slip = analysis.slips[static_cast<size_t>(n)];
        std::vector<double> values;
        for (size_t s = 0; s < analysis.subject_count(); ++s) {
            const Figure figure = analysis.subject_of(slip, s).deviation_value();
            if (figure.is_number() && figure.value() != 50.0) values.push_back(figure.value());
        }
        if (slip.overall.deviation_value.is_number() && slip.overall.deviation_value.value() != 50.0)
            values.push_back(slip.overall.deviation_value.value());

        const Sheet sheet = layout->sheet(n);
        // The heavy line at 50, and the one at 60 over it: 10 points apart.
        double middle = -1;
        for (const Rule& rule : sheet.rules)
            if (rule.width == 1.0 && rule.y1 == rule.y2) middle = rule.y1;
        ASSERT_GE(middle, 0);
        double step = 1e9;
        for (const Rule& rule : sheet.rules)
            if (rule.width < RULE_POINTS && rule.y1 == rule.y2 && rule.y1 < middle)
                step = std::min(step, middle - rule.y1);
        ASSERT_LT(step, 1e9);
        std::vector<Placed_box> bars = sheet.boxes;
        std::sort(bars.begin(), bars.end(), [](const Placed_box& a, const Placed_box& b) { return a.x < b.x; });
        ASSERT_EQ(bars.size(), values.size());
        for (size_t i = 0; i < bars.size(); ++i) {
            const double v = std::clamp(values[i], 20.0, 80.0);
            EXPECT_NEAR(bars[i].height, std::abs(v - 50) / 10 * step, 1e-9) << values[i];
            EXPECT_NEAR(values[i] > 50 ? bars[i].y + bars[i].height : bars[i].y, middle, 1e-9) << values[i];
        }
    }
    // The first student's bars reach the scale's ends: 84.6 and 15.4.
    EXPECT_EQ(analysis.subject_of(analysis.slips[0], 0).deviation_value().text(), "84.6");
    EXPECT_EQ(analysis.subject_of(analysis.slips[0], 1).deviation_value().text(), "15.4");
}

// A paper on which no slip fits at 8 pt still gets every slip, one to a
// sheet, as large as it fits, on the printed area.
TEST(slip_sheets_test, a_paper_too_small_for_8_points_takes_one_slip_a_sheet) {
    const auto store = test::processed_store(score_file(25, {3, 2}));
    const Analysis analysis = analysis_model(*store, Cohort_mode::grade);
    Fixed_pitch measure;
    Sheet_box box;
    box.paper_width = 300, box.paper_height = 200;
    box.left = box.top = 10;
    box.width = 280, box.height = 180;
    const Printable slips = slip_sheets(analysis);
    const auto layout = slips(measure, box);
    ASSERT_EQ(layout->sheet_count(), 5);
    for (int n = 0; n < 5; ++n) {
        const Sheet sheet = layout->sheet(n);
        EXPECT_EQ(classes_on(sheet).size(), 1u);
        for (const Placed_text& text : sheet.texts) {
            const Text_box b = box_of(text);
            EXPECT_GE(b.left, box.left - 1e-9) << text.text;
            EXPECT_LE(b.right, box.left + box.width + 1e-9) << text.text;
            EXPECT_LE(b.bottom, box.top + box.height + 1e-9) << text.text;
        }
    }
}

}  // namespace
}  // namespace kotena
