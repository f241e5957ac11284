// The analysis sheets' layout on its own, measured with a fixed-pitch font of
// round figures: a group's sheets, the histograms' bars, counts and mean
// lines against the model, and every text clear of the others.
#include "print/analysis_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "print/fixed_pitch.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::Fixed_pitch;

// Two classes; full marks 100, 200, 100, 0 and 50. 物理 is an elective that
// nobody of class 2 takes; 体育 (full marks 0) has no distribution.
const std::string five_subjects = test::sj_lines({
    "F,KOTENA",
    "#,組,番,氏名,国語,数学,物理,体育,情報",
    "m,100,200,100,0,50",
    "$,1,1,青木,100,199,60,0,40",
    "$,1,2,井上,0,19,888,0,40",
    "$,1,3,上田,50,99,40,0,50",
    "$,1,4,江藤,70,139,888,0,999",
    "$,1,5,大野,30,59,55,0,20",
    "$,1,6,加藤,90,179,888,0,40",
    "$,2,1,木村,10,39,888,0,40",
    "$,2,2,久保,60,119,888,0,45",
    "$,2,3,小林,20,79,888,0,40",
    "$,2,4,佐藤,999,999,888,999,888",
    "$,2,5,清水,40,99,888,0,40",
    "$,2,6,鈴木,80,159,888,0,10",
});

// Subjects 科目1 .. 科目n, two classes.
std::string many_subjects(int subjects) {
    std::vector<std::string> lines{"F,KOTENA"};
    std::string names = "#,組,番,氏名";
    for (int s = 1; s <= subjects; ++s) names += ",科目" + std::to_string(s);
    lines.push_back(names);
    for (int i = 0; i < 9; ++i) {
        std::string line = "$," + std::to_string(i < 5 ? 1 : 2) + "," + std::to_string(i < 5 ? i + 1 : i - 4) + ",生徒";
        for (int s = 0; s < subjects; ++s) line += "," + std::to_string((i * 23 + s * 31) % 101);
        lines.push_back(line);
    }
    return test::sj_lines(lines);
}

struct Paper_case {
    Paper paper;
    const char* name;
};
const Paper_case papers[] = {{Paper::a4, "A4"}, {Paper::b4, "B4"}, {Paper::a3, "A3"}};

std::vector<Sheet> sheets_of(const Analysis& analysis, Paper paper, Fixed_pitch& measure) {
    const Printable printable = analysis_sheets(analysis);
    const auto layout = printable(measure, sheet_box(paper));
    std::vector<Sheet> sheets;
    for (int n = 0; n < layout->sheet_count(); ++n) sheets.push_back(layout->sheet(n));
    return sheets;
}

bool has_text(const Sheet& sheet, const std::string& text) {
    return std::any_of(sheet.texts.begin(), sheet.texts.end(), [&](const Placed_text& t) { return t.text == text; });
}

// The cohort's sheets, then each class's: each group's first sheet under its
// title with its table, any more of them marked （続き） and holding only
// histograms. Five subjects take one sheet a group on every paper.
TEST(analysis_sheets_test, each_group_begins_a_new_sheet_under_its_title) {
    struct Case {
        const char* what;
        std::string file;
        bool one_sheet_a_group;
    };
    const Case cases[] = {{"five subjects", five_subjects, true}, {"25 subjects", many_subjects(25), false}};
    const std::string groups[] = {"学年", "１組", "２組"};
    for (const Case& c : cases) {
        const auto store = test::processed_store(c.file);
        const Analysis analysis = analysis_model(*store, Cohort_mode::grade);
        for (const Paper_case& paper : papers) {
            SCOPED_TRACE(std::string(c.what) + " on " + paper.name);
            Fixed_pitch measure;
            const std::vector<Sheet> sheets = sheets_of(analysis, paper.paper, measure);
            if (c.one_sheet_a_group) {
                EXPECT_EQ(sheets.size(), 3u);
            }
            size_t group = 0;
            for (size_t n = 0; n < sheets.size(); ++n) {
                const std::string& title = sheets[n].texts.front().text;
                const std::string fresh = "［１年］ 前期中間試験　成績分析（" + groups[group] + "）";
                if (title != fresh + "（続き）") {
                    if (n > 0) ++group;
                    ASSERT_LT(group, 3u) << title;
                    EXPECT_EQ(title, "［１年］ 前期中間試験　成績分析（" + groups[group] + "）");
                    EXPECT_TRUE(has_text(sheets[n], "1割未満")) << "the table on sheet " << n + 1;
                } else {
                    EXPECT_FALSE(has_text(sheets[n], "1割未満")) << "no table on sheet " << n + 1;
                }
                EXPECT_EQ(sheets[n].texts.back().text, std::to_string(n + 1) + " / " + std::to_string(sheets.size()));
            }
            EXPECT_EQ(group, 2u);
        }
    }
}

struct Text_box {
    double left, top, right, bottom;
};

Text_box box_of(const Placed_text& text) {
    return {text.x, text.baseline - 0.8 * text.size, text.x + text.width, text.baseline + 0.2 * text.size};
}

TEST(analysis_sheets_test, every_text_stands_on_the_printed_area_clear_of_every_other) {
    for (const std::string& file : {five_subjects, many_subjects(1), many_subjects(25)}) {
        const auto store = test::processed_store(file);
        const Analysis analysis = analysis_model(*store, Cohort_mode::track);
        for (const Paper_case& paper : papers) {
            SCOPED_TRACE(std::to_string(analysis.subject_count()) + " subjects on " + paper.name);
            Fixed_pitch measure;
            const Sheet_box box = sheet_box(paper.paper);
            for (const Sheet& sheet : sheets_of(analysis, paper.paper, measure))
                for (size_t i = 0; i < sheet.texts.size(); ++i) {
                    const Text_box b = box_of(sheet.texts[i]);
                    const std::string& text = sheet.texts[i].text;
                    EXPECT_GE(sheet.texts[i].size, HISTOGRAM_MIN_POINTS) << text;
                    EXPECT_GE(b.left, box.left - 1e-9) << text;
                    EXPECT_GE(b.top, box.top - 1e-9) << text;
                    EXPECT_LE(b.right, box.left + box.width + 1e-9) << text;
                    EXPECT_LE(b.bottom, box.top + box.height + 1e-9) << text;
                    for (size_t j = i + 1; j < sheet.texts.size(); ++j) {
                        const Text_box o = box_of(sheet.texts[j]);
                        const bool apart = b.right <= o.left + 1e-9 || o.right <= b.left + 1e-9 ||
                                           b.bottom <= o.top + 1e-9 || o.bottom <= b.top + 1e-9;
                        EXPECT_TRUE(apart) << text << " / " << sheet.texts[j].text;
                    }
                }
        }
    }
}

// A histogram's parts as its sheet holds them, in the order they are drawn.
struct Drawn_histograms {
    std::vector<double> means;    // where each mean line stands on its score axis, 0 to 1
    std::vector<int32_t> counts;  // the count over each bar
    std::vector<Placed_box> bars;
};

Drawn_histograms drawn(const Sheet& sheet) {
    Drawn_histograms out;
    for (const Rule& mean : sheet.rules) {
        if (mean.width <= 1.0 || mean.x1 != mean.x2) continue;
        // The score axis is the line along the bottom of the plot the mean line stands in.
        for (const Rule& axis : sheet.rules)
            if (axis.y1 == axis.y2 && axis.y1 == mean.y2 && axis.width == RULE_POINTS && axis.x1 <= mean.x1 &&
                mean.x1 <= axis.x2)
                out.means.push_back((mean.x1 - axis.x1) / (axis.x2 - axis.x1));
    }
    for (const Placed_box& bar : sheet.boxes) {
        out.bars.push_back(bar);
        int32_t count = -1;
        for (const Placed_text& text : sheet.texts)
            if (std::abs(text.x + text.width / 2 - (bar.x + bar.width / 2)) < 1e-6 && text.baseline < bar.y &&
                text.baseline > bar.y - 2 * text.size)
                count = std::stoi(text.text);
        out.counts.push_back(count);
    }
    return out;
}

// The mean line stands at the group's mean on the score axis (a tenth of the
// full marks a class; 100 for 総合), and each class's bar carries its count,
// its height in proportion to it; nothing for full marks 0, and a histogram
// of no takers says so.
TEST(analysis_sheets_test, histograms_show_the_groups_counts_and_means) {
    const auto store = test::processed_store(five_subjects);
    const Analysis analysis = analysis_model(*store, Cohort_mode::grade);
    for (const Paper_case& paper : papers) {
        SCOPED_TRACE(paper.name);
        Fixed_pitch measure;
        const std::vector<Sheet> sheets = sheets_of(analysis, paper.paper, measure);
        ASSERT_EQ(sheets.size(), analysis.groups.size());
        for (size_t g = 0; g < analysis.groups.size(); ++g) {
            SCOPED_TRACE(g);
            const Analysis_group& group = analysis.groups[g];
            std::vector<double> means;
            std::vector<int32_t> counts;
            std::vector<size_t> bars_per_plot;
            for (size_t c = 0; c < analysis.columns.size(); ++c) {
                const Analysis_column& column = analysis.columns[c];
                if (!column.distributed) continue;
                const Group_column& figures = group.columns[c];
                if (figures.mean.is_number())
                    means.push_back(figures.mean.value() / (column.overall ? 100.0 : column.full_marks.value()));
                bars_per_plot.push_back(0);
                for (int32_t count : figures.counts)
                    if (count > 0) counts.push_back(count), ++bars_per_plot.back();
            }
            const Drawn_histograms got = drawn(sheets[g]);
            ASSERT_EQ(got.means.size(), means.size());
            for (size_t i = 0; i < means.size(); ++i) EXPECT_NEAR(got.means[i], means[i], 1e-9) << i;
            EXPECT_EQ(got.counts, counts);
            // Within a histogram, every bar's height is its count times one scale.
            size_t first = 0;
            for (size_t bars : bars_per_plot) {
                for (size_t i = first + 1; i < first + bars; ++i)
                    EXPECT_NEAR(got.bars[i].height / got.counts[i], got.bars[first].height / got.counts[first], 1e-9);
                first += bars;
            }
            const auto shown = [&](const std::string& text) {
                return std::count_if(sheets[g].texts.begin(), sheets[g].texts.end(),
                                     [&](const Placed_text& t) { return t.text == text; });
            };
            // In the table, and over its histogram; 体育 only in the table.
            EXPECT_EQ(shown("国語"), 2);
            EXPECT_EQ(shown("総合"), 2);
            EXPECT_EQ(shown("体育"), 1);
            EXPECT_EQ(shown("受験者なし"), g == 2 ? 1 : 0) << "物理 in class 2";
        }
    }
}

// The table as its sheet shows it: a row for each line of text between its
// rules, a cell for each space between its vertical rules, blank where no
// text stands.
std::vector<std::vector<std::string>> table_on(const Sheet& sheet) {
    const auto corner =
        std::find_if(sheet.texts.begin(), sheet.texts.end(), [](const Placed_text& t) { return t.text == "科目"; });
    if (corner == sheet.texts.end()) return {};
    std::vector<double> rules_x;
    double top = 0, bottom = 0;
    for (const Rule& rule : sheet.rules)
        if (rule.x1 == rule.x2 && rule.y1 < corner->baseline && corner->baseline < rule.y2) {
            rules_x.push_back(rule.x1);
            top = rule.y1, bottom = rule.y2;
        }
    std::sort(rules_x.begin(), rules_x.end());
    std::map<double, std::vector<std::string>> rows;  // by baseline
    for (const Placed_text& text : sheet.texts) {
        if (text.baseline <= top || text.baseline >= bottom) continue;
        const auto right = std::upper_bound(rules_x.begin(), rules_x.end(), text.x);
        EXPECT_TRUE(right != rules_x.begin() && right != rules_x.end() && text.x + text.width <= *right + 1e-9)
            << text.text << " stands outside its cell";
        if (right == rules_x.begin() || right == rules_x.end()) continue;
        std::vector<std::string>& row = rows[text.baseline];
        row.resize(rules_x.size() - 1);
        row[static_cast<size_t>(right - rules_x.begin() - 1)] = text.text;
    }
    std::vector<std::vector<std::string>> table;
    for (auto& row : rows) table.push_back(std::move(row.second));
    return table;
}

// Every count of the distribution stands under the heading of its tenth of
// the full marks, a subject without one leaves those cells blank, and no
// heading stands over nothing.
TEST(analysis_sheets_test, the_tables_counts_stand_under_their_headings) {
    const std::vector<std::string> heading = {"科目",   "満点",   "受験者数", "平均点", "標準偏差", "最高点",
                                              "最低点", "中央値", "1割未満",  "1割台",  "2割台",    "3割台",
                                              "4割台",  "5割台",  "6割台",    "7割台",  "8割台",    "9割以上"};
    const size_t first_count = 8;
    const auto store = test::processed_store(five_subjects);
    const Analysis analysis = analysis_model(*store, Cohort_mode::grade);
    for (const Paper_case& paper : papers) {
        SCOPED_TRACE(paper.name);
        Fixed_pitch measure;
        const std::vector<Sheet> sheets = sheets_of(analysis, paper.paper, measure);
        ASSERT_EQ(sheets.size(), analysis.groups.size());
        for (size_t g = 0; g < analysis.groups.size(); ++g) {
            SCOPED_TRACE(g);
            const std::vector<std::vector<std::string>> table = table_on(sheets[g]);
            ASSERT_EQ(table.size(), analysis.columns.size() + 1);
            EXPECT_EQ(table[0], heading);
            for (size_t c = 0; c < analysis.columns.size(); ++c) {
                const Analysis_column& column = analysis.columns[c];
                const std::vector<std::string>& row = table[c + 1];
                ASSERT_EQ(row.size(), heading.size());
                EXPECT_EQ(test::sj(row[0]), column.name);
                for (size_t k = 0; k < static_cast<size_t>(DISTRIBUTION_CLASSES); ++k)
                    EXPECT_EQ(row[first_count + k],
                              column.distributed ? std::to_string(analysis.groups[g].columns[c].counts[k]) : "")
                        << row[0] << " under " << heading[first_count + k];
            }
        }
    }
}

// The count axis of each histogram: its labels from the bottom up, the
// height of each step, and the top of the tallest bar.
struct Count_axis {
    std::vector<std::string> labels;
    std::vector<double> ticks;  // where each label's tick stands, bottom up
    double tallest_bar = 0;     // the top of the tallest bar
};

std::vector<Count_axis> count_axes(const Sheet& sheet) {
    std::vector<Count_axis> axes;
    for (const Rule& axis : sheet.rules) {
        if (axis.x1 != axis.x2 || axis.width != RULE_POINTS) continue;
        // The score axis runs right from the count axis' foot.
        const auto score_axis = std::find_if(sheet.rules.begin(), sheet.rules.end(), [&](const Rule& r) {
            return r.y1 == r.y2 && r.x1 == axis.x1 && r.y1 == axis.y2 && r.x2 > r.x1;
        });
        if (score_axis == sheet.rules.end()) continue;
        Count_axis out;
        std::vector<Rule> ticks;
        for (const Rule& tick : sheet.rules)
            if (tick.y1 == tick.y2 && tick.x2 == axis.x1 && tick.x1 < tick.x2 && axis.y1 <= tick.y1 &&
                tick.y1 <= axis.y2)
                ticks.push_back(tick);
        if (ticks.empty()) continue;
        std::sort(ticks.begin(), ticks.end(), [](const Rule& a, const Rule& b) { return a.y1 > b.y1; });
        for (const Rule& tick : ticks) {
            const Placed_text* label = nullptr;
            for (const Placed_text& text : sheet.texts)
                if (std::abs(text.x + text.width - tick.x1) < 1e-6 &&
                    (!label || std::abs(text.baseline - tick.y1) < std::abs(label->baseline - tick.y1)))
                    label = &text;
            out.labels.push_back(label ? label->text : "");
            out.ticks.push_back(tick.y1);
        }
        out.tallest_bar = axis.y2;
        for (const Placed_box& bar : sheet.boxes)
            if (bar.x > axis.x1 && bar.x < score_axis->x2) out.tallest_bar = std::min(out.tallest_bar, bar.y);
        axes.push_back(out);
    }
    return axes;
}

// The count axis runs in the finest whole steps of 1, 2 or 5 times a power
// of ten that reach the tallest bar in five steps at most, and ends at the
// first step at or over it.
TEST(analysis_sheets_test, the_count_axis_steps_to_just_over_the_tallest_bar) {
    struct Case {
        int students;  // every one of them in one tenth, so the tallest bar
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {1, {"0", "1"}},
        {5, {"0", "1", "2", "3", "4", "5"}},
        {6, {"0", "2", "4", "6"}},
        {10, {"0", "2", "4", "6", "8", "10"}},
        {11, {"0", "5", "10", "15"}},
        {25, {"0", "5", "10", "15", "20", "25"}},
        {26, {"0", "10", "20", "30"}},
        {51, {"0", "20", "40", "60"}},
        {101, {"0", "50", "100", "150"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.students);
        std::vector<std::string> lines = {"F,KOTENA", "#,組,番,氏名,国語"};
        for (int i = 0; i < c.students; ++i)
            lines.push_back("$," + std::to_string(i / 40 + 1) + "," + std::to_string(i % 40 + 1) + ",生徒,55");
        const auto store = test::processed_store(test::sj_lines(lines));
        Fixed_pitch measure;
        const std::vector<Sheet> sheets = sheets_of(analysis_model(*store, Cohort_mode::grade), Paper::b4, measure);
        ASSERT_FALSE(sheets.empty());
        // The cohort's sheet: 国語 and 総合, each with one bar of every student.
        const std::vector<Count_axis> axes = count_axes(sheets[0]);
        ASSERT_EQ(axes.size(), 2u);
        for (const Count_axis& axis : axes) {
            EXPECT_EQ(axis.labels, c.labels);
            ASSERT_EQ(axis.ticks.size(), c.labels.size());
            const double step = axis.ticks[1] - axis.ticks[0];
            for (size_t i = 2; i < axis.ticks.size(); ++i) EXPECT_NEAR(axis.ticks[i] - axis.ticks[i - 1], step, 1e-9);
            const double top = std::stod(c.labels.back());
            EXPECT_NEAR(axis.tallest_bar, axis.ticks[0] + (axis.ticks.back() - axis.ticks[0]) * c.students / top, 1e-9);
        }
    }
}

}  // namespace
}  // namespace kotena
