#include "print/slip_sheets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "print/ruled_table.h"

namespace kotena {

namespace {

// A slip's measures, in ems of its table's text.
constexpr double TITLE_SCALE = 1.15;  // the title line's text
constexpr double WHO_SCALE = 1.3;     // the class, number and name
constexpr double LINE_SPACING = 1.2;  // of a head line, in ems of its own text
constexpr double HEAD_GAP = 0.4;
constexpr double CAPTION_GAP = 0.3;  // over the chart's caption
constexpr double NOTE_SPACE = 1.0;   // at least, between the caption and the note beside it
constexpr double CHART_PAD = 0.6;    // inside the chart, over its top line and under its bottom one
constexpr double CHART_STEP = 1.2;   // 10 points of 偏差値, at the least
constexpr int CHART_STEPS = (CHART_HIGH - CHART_LOW) / 10;
constexpr double BAND_GAP = 0.8;    // between the bands of a slip of many subjects
constexpr double MIN_COLUMN = 2.4;  // room for a bar
constexpr double BAR_SHARE = 0.5;   // of a column's width
constexpr double BAR_GRAY = 0.6;
constexpr double OVERALL_GRAY = 0.3;
constexpr double GRID_POINTS = 0.25;
constexpr double MIDDLE_POINTS = 1.0;  // the line at 50
// Between a slip and the cut line beside it, in points.
constexpr double CUT_GAP = 12.0;
constexpr size_t FIGURE_ROWS = 7;  // 得点 満点 学級平均 学年平均 組順位 学年順位 偏差値

// The slips' content, all of it UTF-8.
struct Slip_paper {
    int class_index;
    std::string who;                 // １組　12番　氏名
    std::vector<std::string> cells;  // FIGURE_ROWS rows of a cell per column
    std::vector<double> deviation;   // per column; NaN where there is none
};

struct Slips_paper {
    std::string title;
    std::vector<std::string> row_labels;  // 科目, then a label per figure row
    std::vector<std::string> columns;     // the subjects, then 総合
    std::string caption;                  // over the chart
    std::string overall_note;             // beside it: what 総合's score is
    std::vector<Slip_paper> slips;
};

std::string utf8(std::string_view cp932) { return cp932_to_utf8(cp932); }
std::string utf8(const Figure& figure) { return cp932_to_utf8(figure.text()); }

Slips_paper paper_of(const Analysis& analysis) {
    const Analysis_words& w = analysis.words;
    Slips_paper paper;
    paper.title = "［" + utf8(analysis.grade_label) + "］ " + utf8(analysis.exam_name) + "　" + utf8(w.slip_title);
    for (std::string_view word : {std::string_view(SJ("科目")), w.score, w.full_marks, w.class_average,
                                  w.cohort_average, w.class_rank, w.cohort_rank, w.deviation_value})
        paper.row_labels.push_back(utf8(word));
    paper.caption = utf8(w.deviation_value) + "（50 が" + utf8(w.cohort_average) + "）";
    // The row of scores holds the average there: said once, beside the caption.
    paper.overall_note = utf8(w.overall) + "の" + utf8(w.score) + "は" + utf8(w.mean);
    for (const Analysis_column& column : analysis.columns) paper.columns.push_back(utf8(column.name));
    const size_t columns = analysis.columns.size();
    const size_t subjects = analysis.subject_count();
    for (const Slip& slip : analysis.slips) {
        Slip_paper out;
        out.class_index = slip.class_index;
        out.who =
            utf8(slip.class_label) + utf8(SJ("組")) + "　" + std::to_string(slip.number) + "番　" + utf8(slip.name);
        out.cells.resize(FIGURE_ROWS * columns);
        out.deviation.resize(columns, std::nan(""));
        const auto set = [&](size_t c, const Figure& score, const Figure& class_rank, const Figure& cohort_rank,
                             const Figure& deviation) {
            const Slip_column shown = slip_column(analysis, slip, c);
            const Figure* figures[FIGURE_ROWS] = {&score,
                                                  &shown.column.full_marks,
                                                  &shown.in_class.mean,
                                                  &shown.in_cohort.mean,
                                                  &class_rank,
                                                  &cohort_rank,
                                                  &deviation};
            for (size_t r = 0; r < FIGURE_ROWS; ++r) out.cells[r * columns + c] = utf8(*figures[r]);
            if (deviation.is_number()) out.deviation[c] = deviation.value();
        };
        for (size_t s = 0; s < subjects; ++s) {
            const Slip_subject& mine = analysis.subject_of(slip, s);
            set(s, mine.score(), mine.class_rank(), mine.cohort_rank(), mine.deviation_value());
        }
        set(subjects, slip.overall.average, slip.overall.class_rank, slip.overall.cohort_rank,
            slip.overall.deviation_value);
        paper.slips.push_back(std::move(out));
    }
    return paper;
}

class Slip_layout : public Sheet_layout {
public:
    Slip_layout(const Slips_paper& paper, Text_measure& measure, const Sheet_box& box)
        : paper_(paper), measure_(measure), box_(box) {
        const Font_metrics mincho = measure.metrics(Cell_font::mincho);
        const Font_metrics gothic = measure.metrics(Cell_font::gothic);
        ascent_ = std::max(mincho.ascent, gothic.ascent);
        descent_ = std::max(mincho.descent, gothic.descent);
        row_ems_ = Ruled_table({}, measure).row_ems();
        measure_slips();
        choose_arrangement();
        for (size_t i = 0; i < paper.slips.size();) {
            size_t end = i + 1;
            while (end < paper.slips.size() && end - i < per_sheet() &&
                   paper.slips[end].class_index == paper.slips[i].class_index)
                ++end;
            sheets_.push_back({i, end});
            i = end;
        }
    }

    int sheet_count() const override { return static_cast<int>(sheets_.size()); }

    Sheet sheet(int n) const override {
        Sheet sheet;
        const auto [first, end] = sheets_[static_cast<size_t>(n)];
        for (size_t i = first; i < end; ++i) {
            const size_t at = i - first;
            const double cell_left = box_.left + static_cast<double>(at % across_) * (cell_width_ + 2 * CUT_GAP);
            const double cell_top = box_.top + static_cast<double>(at / across_) * (cell_height_ + 2 * CUT_GAP);
            draw_slip(sheet, paper_.slips[i], cell_left + (cell_width_ - width_ems_ * t_) / 2, cell_top);
        }
        const double bottom = box_.top + box_.height - FOOT_BAND_POINTS;
        for (size_t c = 1; c < across_; ++c) {
            const double x = box_.left + c * (cell_width_ + 2 * CUT_GAP) - CUT_GAP;
            sheet.rules.push_back({x, box_.top, x, bottom, RULE_POINTS, true});
        }
        for (size_t r = 1; r < down_; ++r) {
            const double y = box_.top + r * (cell_height_ + 2 * CUT_GAP) - CUT_GAP;
            sheet.rules.push_back({box_.left, y, box_.left + box_.width, y, RULE_POINTS, true});
        }
        sheet.texts.push_back(sheet_foot(measure_, box_, n, sheet_count()));
        return sheet;
    }

private:
    size_t per_sheet() const { return across_ * down_; }
    size_t column_count() const { return paper_.columns.size(); }
    // Columns per band when the slip has `bands` of them.
    size_t band_columns(size_t bands) const { return (column_count() + bands - 1) / bands; }

    double head_ems() const { return (TITLE_SCALE + WHO_SCALE) * LINE_SPACING + HEAD_GAP; }
    double chart_ems() const { return 2 * CHART_PAD + CHART_STEPS * chart_step_; }
    double band_ems() const { return row_ems_ * (FIGURE_ROWS + 1) + CAPTION_GAP + ascent_ + descent_ + chart_ems(); }
    double slip_width(size_t bands) const {
        return std::max(head_width_, label_ems_ + band_columns(bands) * column_ems_);
    }
    double slip_height(size_t bands) const { return head_ems() + bands * band_ems() + (bands - 1) * BAND_GAP; }

    // One width for every figure column and one for the labels, the widest
    // text of any slip: every slip looks alike, and the bars stand in line
    // with the figures above them.
    void measure_slips() {
        const double pad = 2 * TABLE_PAD_X;
        for (const std::string& label : paper_.row_labels)
            label_ems_ = std::max(label_ems_, measure_.width(Cell_font::gothic, label));
        for (int v = CHART_LOW; v <= CHART_HIGH; v += 10)
            label_ems_ = std::max(label_ems_, measure_.width(Cell_font::mincho, std::to_string(v)));
        label_ems_ += pad;
        column_ems_ = MIN_COLUMN - pad;
        for (const std::string& name : paper_.columns)
            column_ems_ = std::max(column_ems_, measure_.width(Cell_font::gothic, name));
        for (const Slip_paper& slip : paper_.slips) {
            for (const std::string& cell : slip.cells)
                column_ems_ = std::max(column_ems_, measure_.width(Cell_font::mincho, cell));
            head_width_ = std::max(head_width_, measure_.width(Cell_font::gothic, slip.who) * WHO_SCALE);
        }
        column_ems_ += pad;
        head_width_ = std::max(head_width_, measure_.width(Cell_font::gothic, paper_.title) * TITLE_SCALE);
        head_width_ = std::max(head_width_, measure_.width(Cell_font::gothic, paper_.caption) + NOTE_SPACE +
                                                measure_.width(Cell_font::mincho, paper_.overall_note));
    }

    // The most slips to a sheet with no text under the least size, then
    // the fewest bands, then the largest text, up to SLIP_MAX_POINTS. Where
    // nothing reaches the least size (a paper far smaller than A4), one slip
    // to a sheet as large as it goes.
    void choose_arrangement() {
        const double height = box_.height - FOOT_BAND_POINTS;
        struct Choice {
            size_t across, down, bands;
            double size;
        };
        Choice best{1, 1, 1, 0};
        bool found = false;
        Choice largest{1, 1, 1, 0};
        for (size_t bands = 1; bands <= std::max<size_t>(1, column_count()); ++bands) {
            if (bands > 1 && band_columns(bands) == band_columns(bands - 1)) continue;
            for (size_t across = 1; across <= SLIPS_ACROSS; ++across)
                for (size_t down = 1; down <= SLIPS_DOWN; ++down) {
                    const double cell_width = (box_.width - (across - 1) * 2 * CUT_GAP) / across;
                    const double cell_height = (height - (down - 1) * 2 * CUT_GAP) / down;
                    const double size =
                        std::min({SLIP_MAX_POINTS, cell_width / slip_width(bands), cell_height / slip_height(bands)});
                    const Choice choice{across, down, bands, size};
                    if (across == 1 && down == 1 && size > largest.size) largest = choice;
                    if (size < SLIP_MIN_POINTS) continue;
                    const size_t count = across * down, best_count = best.across * best.down;
                    const bool better =
                        !found || count > best_count ||
                        (count == best_count && (bands < best.bands || (bands == best.bands && size > best.size)));
                    if (better) best = choice;
                    found = true;
                }
        }
        const Choice chosen = found ? best : largest;
        across_ = chosen.across;
        down_ = chosen.down;
        bands_ = chosen.bands;
        t_ = std::max(chosen.size, 1.0);
        width_ems_ = slip_width(bands_);
        cell_width_ = (box_.width - (across_ - 1) * 2 * CUT_GAP) / across_;
        cell_height_ = (height - (down_ - 1) * 2 * CUT_GAP) / down_;
        // The charts take what height the slip leaves of its place, up to
        // twice their least.
        const double spare = cell_height_ - slip_height(bands_) * t_;
        chart_step_ += std::clamp(spare / (bands_ * CHART_STEPS * t_), 0.0, CHART_STEP);
    }

    void add_text(Sheet& sheet, Cell_font font, double size, const std::string& text, double x, double baseline) const {
        if (text.empty()) return;
        sheet.texts.push_back({text, font, size, x, baseline, measure_.width(font, text) * size});
    }

    void draw_slip(Sheet& sheet, const Slip_paper& slip, double x, double y) const {
        const double t = t_;
        const double title = TITLE_SCALE * t, who = WHO_SCALE * t;
        add_text(sheet, Cell_font::gothic, title, paper_.title, x, y + ascent_ * title);
        y += LINE_SPACING * title;
        add_text(sheet, Cell_font::gothic, who, slip.who, x, y + ascent_ * who);
        y += LINE_SPACING * who + HEAD_GAP * t;
        const size_t run = band_columns(bands_);
        for (size_t first = 0; first < column_count(); first += run) {
            const size_t end = std::min(column_count(), first + run);
            if (first > 0) y += BAND_GAP * t;
            y = draw_band(sheet, slip, first, end, x, y);
        }
    }

    // The table of columns first..end and the chart under it; returns the bottom.
    double draw_band(Sheet& sheet, const Slip_paper& slip, size_t first, size_t end, double x, double y) const {
        const double t = t_;
        std::vector<Table_row> rows(FIGURE_ROWS + 1);
        for (size_t r = 0; r <= FIGURE_ROWS; ++r) {
            rows[r].push_back({paper_.row_labels[r], Cell_align::left, Cell_font::gothic});
            for (size_t c = first; c < end; ++c) {
                if (r == 0)
                    rows[r].push_back({paper_.columns[c], Cell_align::center, Cell_font::gothic});
                else
                    rows[r].push_back({slip.cells[(r - 1) * column_count() + c]});
            }
        }
        std::vector<double> widths{label_ems_ * t};
        widths.resize(end - first + 1, column_ems_ * t);
        y = Ruled_table(std::move(rows), measure_).place(sheet, x, y, t, widths);

        y += CAPTION_GAP * t;
        add_text(sheet, Cell_font::gothic, t, paper_.caption, x, y + ascent_ * t);
        if (first == 0) {
            const double right = x + width_ems_ * t;
            add_text(sheet, Cell_font::mincho, t, paper_.overall_note,
                     right - measure_.width(Cell_font::mincho, paper_.overall_note) * t, y + ascent_ * t);
        }
        y += (ascent_ + descent_) * t;

        // The chart: a column per figure column, a line every 10 points, the
        // one at 50 heavier, a bar from it to each 偏差値.
        const double left = x + label_ems_ * t;
        const double right = left + (end - first) * column_ems_ * t;
        const double bottom = y + chart_ems() * t;
        const auto y_of = [&](double v) {
            const double clamped = std::clamp(v, static_cast<double>(CHART_LOW), static_cast<double>(CHART_HIGH));
            return y + (CHART_PAD + (CHART_HIGH - clamped) / 10 * chart_step_) * t;
        };
        sheet.rules.push_back({x, y, right, y});
        sheet.rules.push_back({x, bottom, right, bottom});
        sheet.rules.push_back({x, y, x, bottom});
        for (size_t c = 0; c <= end - first; ++c) {
            const double at = left + c * column_ems_ * t;
            sheet.rules.push_back({at, y, at, bottom});
        }
        for (int v = CHART_LOW; v <= CHART_HIGH; v += 10) {
            const double at = y_of(v);
            const bool middle = v == (CHART_LOW + CHART_HIGH) / 2;
            sheet.rules.push_back({left, at, right, at, middle ? MIDDLE_POINTS : GRID_POINTS});
            const std::string text = std::to_string(v);
            const double width = measure_.width(Cell_font::mincho, text) * t;
            sheet.texts.push_back(
                {text, Cell_font::mincho, t, left - TABLE_PAD_X * t - width, at + (ascent_ - descent_) / 2 * t, width});
        }
        const double middle = y_of((CHART_LOW + CHART_HIGH) / 2.0);
        for (size_t c = first; c < end; ++c) {
            const double v = slip.deviation[c];
            if (std::isnan(v)) continue;
            const double centre = left + (c - first + 0.5) * column_ems_ * t;
            const double half = BAR_SHARE * column_ems_ * t / 2;
            const double top = std::min(middle, y_of(v)), low = std::max(middle, y_of(v));
            const bool overall = c + 1 == column_count();
            // 50 itself is the heavy line.
            if (low - top <= 0) continue;
            sheet.boxes.push_back({centre - half, top, 2 * half, low - top, overall ? OVERALL_GRAY : BAR_GRAY});
        }
        return bottom;
    }

    const Slips_paper& paper_;
    Text_measure& measure_;
    Sheet_box box_;
    double ascent_ = 0, descent_ = 0, row_ems_ = 0;
    double label_ems_ = 0, column_ems_ = 0, head_width_ = 0;  // ems of the table's text
    size_t across_ = 1, down_ = 1, bands_ = 1;
    double t_ = SLIP_MIN_POINTS;  // the table's text
    double chart_step_ = CHART_STEP;
    double width_ems_ = 0;
    double cell_width_ = 0, cell_height_ = 0;        // a slip's place on the sheet
    std::vector<std::pair<size_t, size_t>> sheets_;  // the slips first..end of each sheet
};

}  // namespace

Printable slip_sheets(const Analysis& analysis) {
    auto paper = std::make_shared<const Slips_paper>(paper_of(analysis));
    return [paper](Text_measure& measure, const Sheet_box& box) -> std::unique_ptr<Sheet_layout> {
        return std::make_unique<Slip_layout>(*paper, measure, box);
    };
}

}  // namespace kotena
