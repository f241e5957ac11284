#include "print/analysis_sheets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp932.h"
#include "print/ruled_table.h"
#include "print/slip_sheets.h"

namespace kotena {

namespace {

// The title as the reports' titles stand, and the table's text, which grows
// with the paper as the reports' tables do, up to a size that leaves room
// for the histograms.
constexpr double TITLE_POINTS = 14.0;
constexpr double TITLE_GAP = 0.5;  // ems of the title
constexpr double TABLE_MAX_POINTS = 11.0;
constexpr double TABLE_MIN_POINTS = 6.0;
// A table may be made smaller, to this size, so that a group's histograms
// share its sheet.
constexpr double TABLE_LEAST_POINTS = 8.0;
constexpr double SIZE_STEP = 0.5;
constexpr double NOTE_GAP = 0.4;   // ems of the table's text
constexpr double BLOCK_GAP = 1.0;  // ems of the table's text, above the histograms
constexpr const char* CONTINUED = "（続き）";
constexpr const char* NOTE =
    "度数：得点を満点の１割ごとに分けた人数（総合は平均点を10点ごと）。"
    "グラフの縦線は平均点の位置。";

// A histogram's measures, in ems of its text.
constexpr double HEADING_LINE = 1.4;  // the column's name
constexpr double MEAN_LINE = 1.3;     // the mean's label, over the plot
constexpr double PLOT_HEIGHT = 7.0;   // the bars' area, counts over the tallest included
constexpr double COUNT_ROOM = 1.2;    // over the tallest bar, for its count
constexpr double LABEL_GAP = 0.6;     // between the axis and the class labels, clear of the count 0
constexpr double LABEL_LINE = 1.2;
constexpr double TICK = 0.3;
constexpr double SPACING_X = 1.5;  // between histograms side by side
constexpr double SPACING_Y = 1.0;  // under each row of histograms
constexpr double MIN_CLASS_WIDTH = 1.8;
constexpr double LABEL_SPACE = 1.0;  // between neighbouring class labels
constexpr double BAR_SHARE = 0.7;    // of a class's width
constexpr double BAR_GRAY = 0.75;
constexpr double GRID_POINTS = 0.25;
constexpr double MEAN_POINTS = 1.2;

// The sheets' content, all of it UTF-8.
struct Column_axis {
    std::string name;  // 国語, 総合
    std::string note;  // （満点 100）; empty for 総合
    std::array<std::string, DISTRIBUTION_CLASSES> labels;
};

struct Plot {
    size_t axis;  // in Analysis_paper::axes
    std::array<int32_t, DISTRIBUTION_CLASSES> counts{};
    bool has_mean = false;
    double mean_at = 0;  // where the mean stands on the score axis, 0 to 1
    std::string mean_text;
};

struct Group_paper {
    std::string title;
    std::vector<Table_row> table;
    std::vector<Plot> plots;
};

struct Analysis_paper {
    std::vector<Column_axis> axes;  // the distributed columns
    std::vector<Group_paper> groups;
    std::string no_takers;  // what an empty histogram says
};

std::string utf8(std::string_view cp932) { return cp932_to_utf8(cp932); }
std::string utf8(const Figure& figure) { return cp932_to_utf8(figure.text()); }

Analysis_paper paper_of(const Analysis& analysis) {
    const Analysis_words& w = analysis.words;
    Analysis_paper paper;
    paper.no_takers = "受験者なし";
    std::vector<size_t> axis_of(analysis.columns.size(), SIZE_MAX);
    for (size_t c = 0; c < analysis.columns.size(); ++c) {
        const Analysis_column& column = analysis.columns[c];
        if (!column.distributed) continue;
        axis_of[c] = paper.axes.size();
        Column_axis axis;
        axis.name = utf8(column.name);
        if (!column.overall) axis.note = "（" + utf8(w.full_marks) + " " + utf8(column.full_marks) + "）";
        for (int k = 0; k < DISTRIBUTION_CLASSES; ++k)
            axis.labels[static_cast<size_t>(k)] = utf8(column.class_labels[static_cast<size_t>(k)]);
        paper.axes.push_back(std::move(axis));
    }

    Table_row heading;
    for (std::string_view word :
         {std::string_view(SJ("科目")), w.full_marks, w.takers, w.mean, w.deviation, w.highest, w.lowest, w.median})
        heading.push_back({utf8(word)});
    // The classes of every subject in one heading: its share of the full marks.
    heading.push_back({"1割未満"});
    for (int k = 1; k < DISTRIBUTION_CLASSES - 1; ++k) heading.push_back({std::to_string(k) + "割台"});
    heading.push_back({std::to_string(DISTRIBUTION_CLASSES - 1) + "割以上"});

    const std::string grade = "［" + utf8(analysis.grade_label) + "］ " + utf8(analysis.exam_name) + "　";
    for (const Analysis_group& group : analysis.groups) {
        Group_paper out;
        out.title = grade + utf8(w.analysis_title) + "（" + utf8(group.name) + "）";
        out.table.push_back(heading);
        for (size_t c = 0; c < analysis.columns.size(); ++c) {
            const Analysis_column& column = analysis.columns[c];
            const Group_column& figures = group.columns[c];
            Table_row row{{utf8(column.name), Cell_align::left, Cell_font::gothic}};
            for (const Figure& figure : {column.full_marks, Figure::of_count(figures.takers), figures.mean,
                                         figures.deviation, figures.highest, figures.lowest, figures.median})
                row.push_back({utf8(figure), Cell_align::right});
            if (column.distributed)
                for (int32_t count : figures.counts) row.push_back({std::to_string(count), Cell_align::right});
            out.table.push_back(std::move(row));
            if (!column.distributed) continue;
            Plot plot;
            plot.axis = axis_of[c];
            plot.counts = figures.counts;
            if (figures.mean.is_number()) {
                // A subject's classes are tenths of its full marks, the
                // averages' tenths of 100.
                const double scale = column.overall ? 100.0 : column.full_marks.value();
                plot.has_mean = true;
                plot.mean_at = std::clamp(figures.mean.value() / scale, 0.0, 1.0);
                plot.mean_text = utf8(w.mean) + " " + utf8(figures.mean);
            }
            out.plots.push_back(std::move(plot));
        }
        paper.groups.push_back(std::move(out));
    }
    return paper;
}

// A count axis of whole steps, at most five of them: the step and the top.
struct Count_scale {
    int32_t step, top;
};

Count_scale count_scale(int32_t highest) {
    if (highest <= 0) return {1, 1};
    for (int32_t step = 1;; step *= 10)
        for (int32_t factor : {1, 2, 5}) {
            const int32_t s = step * factor;
            const int32_t top = (highest + s - 1) / s * s;
            if (top / s <= 5) return {s, top};
        }
}

class Analysis_layout : public Sheet_layout {
public:
    Analysis_layout(const Analysis_paper& paper, Text_measure& measure, const Sheet_box& box)
        : paper_(paper), measure_(measure), box_(box) {
        const Font_metrics mincho = measure.metrics(Cell_font::mincho);
        const Font_metrics gothic = measure.metrics(Cell_font::gothic);
        ascent_ = std::max(mincho.ascent, gothic.ascent);
        descent_ = std::max(mincho.descent, gothic.descent);
        height_ = box.height - FOOT_BAND_POINTS;

        double widest = 0, tallest = 0;
        for (const Group_paper& group : paper.groups) {
            tables_.emplace_back(group.table, measure);
            widest = std::max(widest, tables_.back().width_ems());
            tallest = std::max(tallest, tables_.back().height_ems());
            title_ems_.push_back(measure.width(Cell_font::gothic, group.title));
        }
        note_ems_ = measure.width(Cell_font::mincho, NOTE);
        continued_ems_ = measure.width(Cell_font::gothic, CONTINUED);
        double largest = TABLE_MAX_POINTS;
        if (widest > 0) largest = std::min(largest, box.width / widest);
        if (note_ems_ > 0) largest = std::min(largest, box.width / note_ems_);
        const double table_height = tallest + NOTE_GAP + ascent_ + descent_;
        largest = std::max(TABLE_MIN_POINTS, std::min(largest, (height_ - title_height(0)) / table_height));
        measure_histograms();

        // A group on as few sheets as can be, best on one, so that each
        // class's sheet is one a teacher takes; then the largest histograms,
        // then the largest table.
        const double most = std::clamp(box.width / 98.0, HISTOGRAM_MIN_POINTS, HISTOGRAM_MAX_POINTS);
        bool first = true;
        for (double h = most; h >= HISTOGRAM_MIN_POINTS - 1e-9; h -= SIZE_STEP)
            for (double t = largest; t >= std::min(largest, TABLE_LEAST_POINTS) - 1e-9; t -= SIZE_STEP) {
                set_sizes(t, h);
                std::vector<Sheet_plan> sheets = lay_out();
                if (first || sheets.size() < sheets_.size()) {
                    sheets_ = std::move(sheets);
                    chosen_ = {t, h};
                    first = false;
                }
            }
        set_sizes(chosen_.first, chosen_.second);
    }

    int sheet_count() const override { return static_cast<int>(sheets_.size()); }

    Sheet sheet(int n) const override {
        Sheet sheet;
        const Sheet_plan& plan = sheets_[static_cast<size_t>(n)];
        const Group_paper& group = paper_.groups[plan.group];
        std::string title = group.title;
        if (plan.continued) title += CONTINUED;
        const double title_size = title_points(plan);
        add_text(sheet, Cell_font::gothic, title_size, title, box_.left, box_.top + ascent_ * title_size);
        double y = box_.top + title_height(plan);
        if (!plan.continued) {
            y = tables_[plan.group].place(sheet, box_.left, y, table_points_);
            y += NOTE_GAP * table_points_;
            add_text(sheet, Cell_font::mincho, table_points_, NOTE, box_.left, y + ascent_ * table_points_);
            y += (ascent_ + descent_ + BLOCK_GAP) * table_points_;
        }
        for (size_t p = plan.first_plot; p < plan.end_plot; ++p) {
            const size_t i = p - plan.first_plot;
            const double x = box_.left + static_cast<double>(i % per_row_) * (cell_width_ + gap_);
            const double top = y + static_cast<double>(i / per_row_) * cell_height_;
            draw_histogram(sheet, group.plots[p], x, top);
        }
        sheet.texts.push_back(sheet_foot(measure_, box_, n, sheet_count()));
        return sheet;
    }

private:
    struct Sheet_plan {
        size_t group;
        bool continued;  // a sheet of histograms after the one with the table
        size_t first_plot, end_plot;
    };

    double title_points(const Sheet_plan& plan) const { return title_points(plan.group, plan.continued); }
    double title_points(size_t group, bool continued) const {
        const double ems = title_ems_[group] + (continued ? continued_ems_ : 0);
        return ems * TITLE_POINTS <= box_.width ? TITLE_POINTS : box_.width / ems;
    }
    double title_height(size_t group, bool continued = false) const {
        return (ascent_ + descent_ + TITLE_GAP) * title_points(group, continued);
    }
    double title_height(const Sheet_plan& plan) const { return title_height(plan.group, plan.continued); }

    // One shape for every histogram, so that the sheets look alike, in ems
    // of its text: the widest class label decides whether the labels take
    // one line or alternate between two.
    void measure_histograms() {
        double label = 0;
        for (const Column_axis& axis : paper_.axes)
            for (const std::string& text : axis.labels)
                label = std::max(label, measure_.width(Cell_font::mincho, text));
        int32_t highest = 0;
        for (const Group_paper& group : paper_.groups)
            for (const Plot& plot : group.plots)
                for (int32_t count : plot.counts) highest = std::max(highest, count);
        const double one_line = std::max(MIN_CLASS_WIDTH, label + LABEL_SPACE);
        staggered_ = one_line > 2 * MIN_CLASS_WIDTH;
        class_ems_ = staggered_ ? std::max(MIN_CLASS_WIDTH, (label + LABEL_SPACE) / 2) : one_line;
        axis_ems_ = std::max(measure_.width(Cell_font::mincho, std::to_string(count_scale(highest).top)),
                             measure_.width(Cell_font::mincho, "人")) +
                    2 * TICK;
        double heading = 0;
        for (const Column_axis& axis : paper_.axes)
            heading = std::max(
                heading, measure_.width(Cell_font::gothic, axis.name) + measure_.width(Cell_font::mincho, axis.note));
        double mean = measure_.width(Cell_font::mincho, paper_.no_takers);
        for (const Group_paper& group : paper_.groups)
            for (const Plot& plot : group.plots)
                mean = std::max(mean, measure_.width(Cell_font::mincho, plot.mean_text));
        width_ems_ = std::max({axis_ems_ + DISTRIBUTION_CLASSES * class_ems_ + TICK, heading, mean});
        const int lines = staggered_ ? 2 : 1;
        height_ems_ = HEADING_LINE + MEAN_LINE + PLOT_HEIGHT + LABEL_GAP + lines * LABEL_LINE + SPACING_Y;
    }

    void set_sizes(double table, double histogram) {
        table_points_ = table;
        // Smaller on a narrow sheet, so that one fits its width.
        h_ = std::max(1.0, std::min(histogram, box_.width / width_ems_));
        cell_width_ = width_ems_ * h_;
        cell_height_ = height_ems_ * h_;
        per_row_ = std::max<size_t>(
            1, static_cast<size_t>(std::floor((box_.width + SPACING_X * h_) / (cell_width_ + SPACING_X * h_))));
        // A row spread over the sheet's width, with no gap left at its end.
        gap_ = per_row_ > 1 ? (box_.width - per_row_ * cell_width_) / (per_row_ - 1) : 0;
    }

    // Each group from a new sheet: its title and table, then as many rows of
    // histograms as there is room for, the rest on sheets of their own.
    std::vector<Sheet_plan> lay_out() const {
        std::vector<Sheet_plan> sheets;
        for (size_t g = 0; g < paper_.groups.size(); ++g) {
            const size_t plots = paper_.groups[g].plots.size();
            double used =
                title_height(g) + (tables_[g].height_ems() + NOTE_GAP + ascent_ + descent_ + BLOCK_GAP) * table_points_;
            size_t first = 0;
            bool continued = false;
            do {
                // The space under the last row is not needed.
                const double room = height_ - used + SPACING_Y * h_;
                const size_t rows = static_cast<size_t>(std::max(0.0, std::floor(room / cell_height_ + 1e-9)));
                // A sheet of histograms alone takes one row at least, however short the sheet.
                const size_t take = std::min(plots - first, std::max<size_t>(continued ? 1 : 0, rows) * per_row_);
                sheets.push_back({g, continued, first, first + take});
                first += take;
                continued = true;
                used = title_height(g, true);
            } while (first < plots);
        }
        return sheets;
    }

    void add_text(Sheet& sheet, Cell_font font, double size, const std::string& text, double x, double baseline) const {
        if (text.empty()) return;
        sheet.texts.push_back({text, font, size, x, baseline, measure_.width(font, text) * size});
    }
    // Centred on x, kept within left..right.
    void add_centred(Sheet& sheet, double size, const std::string& text, double x, double baseline, double left,
                     double right) const {
        const double width = measure_.width(Cell_font::mincho, text) * size;
        const double at = std::clamp(x - width / 2, left, std::max(left, right - width));
        sheet.texts.push_back({text, Cell_font::mincho, size, at, baseline, width});
    }
    // The baseline of a line of text whose top is at y.
    double baseline(double y, double size) const { return y + ascent_ * size; }
    // The baseline of a line of text whose middle is at y.
    double middle_baseline(double y, double size) const { return y + (ascent_ - descent_) / 2 * size; }

    void draw_histogram(Sheet& sheet, const Plot& plot, double x, double y) const {
        const Column_axis& axis = paper_.axes[plot.axis];
        const double h = h_;
        const double right = x + cell_width_;
        add_text(sheet, Cell_font::gothic, h, axis.name, x, baseline(y, h));
        add_text(sheet, Cell_font::mincho, h, axis.note, x + measure_.width(Cell_font::gothic, axis.name) * h,
                 baseline(y, h));

        const double left = x + axis_ems_ * h;
        const double width = DISTRIBUTION_CLASSES * class_ems_ * h;
        const double top = y + (HEADING_LINE + MEAN_LINE) * h;
        const double bottom = top + PLOT_HEIGHT * h;
        const double scale_top = top + COUNT_ROOM * h;

        int32_t highest = 0;
        for (int32_t count : plot.counts) highest = std::max(highest, count);
        const Count_scale scale = count_scale(highest);
        const auto y_of = [&](int32_t count) {
            return bottom - (bottom - scale_top) * static_cast<double>(count) / scale.top;
        };

        // The count axis: a grid line and a label at each step, 人 over them.
        for (int32_t count = 0; count <= scale.top; count += scale.step) {
            const double at = y_of(count);
            if (count > 0) sheet.rules.push_back({left, at, left + width, at, GRID_POINTS});
            sheet.rules.push_back({left - TICK * h, at, left, at});
            const std::string text = std::to_string(count);
            const double w = measure_.width(Cell_font::mincho, text) * h;
            sheet.texts.push_back({text, Cell_font::mincho, h, left - TICK * h - w, middle_baseline(at, h), w});
        }
        add_text(sheet, Cell_font::mincho, h, "人", x, baseline(top - MEAN_LINE * h, h));
        sheet.rules.push_back({left, top, left, bottom});
        sheet.rules.push_back({left, bottom, left + width, bottom});

        const double cw = class_ems_ * h;
        for (int c = 0; c < DISTRIBUTION_CLASSES; ++c) {
            const double cx = left + (c + 0.5) * cw;
            const int32_t count = plot.counts[static_cast<size_t>(c)];
            if (count > 0) {
                const double bar_top = y_of(count);
                const double bar_left = cx - BAR_SHARE * cw / 2, bar_right = cx + BAR_SHARE * cw / 2;
                sheet.boxes.push_back({bar_left, bar_top, bar_right - bar_left, bottom - bar_top, BAR_GRAY});
                sheet.rules.push_back({bar_left, bar_top, bar_right, bar_top});
                sheet.rules.push_back({bar_left, bar_top, bar_left, bottom});
                sheet.rules.push_back({bar_right, bar_top, bar_right, bottom});
                add_centred(sheet, h, std::to_string(count), cx, bar_top - descent_ * h - 0.1 * h, x, right);
            }
            // Ticks at the classes' bounds; the labels of the second line
            // hang from their class's middle.
            sheet.rules.push_back({left + (c + 1) * cw, bottom, left + (c + 1) * cw, bottom + TICK * h});
            const bool second = staggered_ && c % 2 == 1;
            const double label_top = bottom + (LABEL_GAP + (second ? LABEL_LINE : 0)) * h;
            if (second) sheet.rules.push_back({cx, bottom, cx, label_top, GRID_POINTS});
            add_centred(sheet, h, axis.labels[static_cast<size_t>(c)], cx, baseline(label_top, h), x, right);
        }

        if (plot.has_mean) {
            const double at = left + plot.mean_at * width;
            sheet.rules.push_back({at, top, at, bottom, MEAN_POINTS});
            add_centred(sheet, h, plot.mean_text, at, baseline(top - MEAN_LINE * h, h), left, right);
        } else if (highest == 0) {
            add_centred(sheet, h, paper_.no_takers, left + width / 2, middle_baseline((top + bottom) / 2, h), left,
                        right);
        }
    }

    const Analysis_paper& paper_;
    Text_measure& measure_;
    Sheet_box box_;
    double ascent_ = 0, descent_ = 0, height_ = 0;
    std::vector<Ruled_table> tables_;  // one a group
    std::vector<double> title_ems_;    // one a group
    double note_ems_ = 0, continued_ems_ = 0;
    double table_points_ = 0;
    double h_ = 0;  // the histograms' text
    bool staggered_ = false;
    double class_ems_ = 0, axis_ems_ = 0;
    double width_ems_ = 0, height_ems_ = 0;    // a histogram's, with the space under it
    std::pair<double, double> chosen_;         // the table's and the histograms' text
    double cell_width_ = 0, cell_height_ = 0;  // a histogram's, with the space under it
    size_t per_row_ = 1;
    double gap_ = 0;  // between histograms side by side
    std::vector<Sheet_plan> sheets_;
};

}  // namespace

Printable analysis_sheets(const Analysis& analysis) {
    auto paper = std::make_shared<const Analysis_paper>(paper_of(analysis));
    return [paper](Text_measure& measure, const Sheet_box& box) -> std::unique_ptr<Sheet_layout> {
        return std::make_unique<Analysis_layout>(*paper, measure, box);
    };
}

Printable printed_analysis(const Score_store& store, Cohort_mode mode, size_t n) {
    const Analysis analysis = analysis_model(store, mode);
    return n == 0 ? analysis_sheets(analysis) : slip_sheets(analysis);
}

}  // namespace kotena
