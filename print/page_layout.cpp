#include "print/page_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

namespace kotena {

namespace {

constexpr double TITLE_POINTS = 14.0;
// Clear of every cell's edge whatever the text's size, so that no number
// touches a rule and an attendance number stays apart from the name beside
// it; beside a rule a tenth of an em more, as the text grows.
constexpr double CELL_PAD_POINTS = 2.0;
constexpr double CELL_PAD_RULED = 0.1;
// In ems of the text they go with.
constexpr double CELL_PAD_Y = 0.15;
constexpr double TITLE_GAP = 0.5;
constexpr double NOTE_GAP = 0.6;
constexpr double BLOCK_GAP = 2.0;
// The mark of the parts of a split table after its first, so that sheets
// that look alike at the top tell which comes first.
constexpr const char* CONTINUED = "（続き）";

struct Font {
    double ascent, height;  // in ems
};

// A width of so many ems of the text and so many points besides.
struct Extent {
    double ems = 0, points = 0;
    double at(double text) const { return ems * text + points; }
    Extent& operator+=(const Extent& o) {
        ems += o.ems, points += o.points;
        return *this;
    }
};

// The natural measures of a table, in ems of its text.
struct Table_measures {
    std::vector<Extent> column;    // each column's width, padding included
    std::vector<Extent> pad_left;  // each column's padding on either side
    std::vector<Extent> pad_right;
    std::vector<int> cell_column;    // per row, per cell: its first column (flattened by row_start)
    std::vector<double> cell_width;  // per cell as above: its text's width
    std::vector<int> row_start;      // index of a row's first cell in cell_column
    double row = 0;                  // the height of every row
};

Table_measures measure_table(const Print_table& table, Text_measure& measure, const std::array<Font, 2>& fonts) {
    Table_measures m;
    const int columns = table.column_count();
    m.column.assign(static_cast<size_t>(columns), Extent{});
    for (int c = 0; c < columns; ++c) {
        const bool ruled_left = c == 0 || table.rule_after[static_cast<size_t>(c - 1)];
        const bool ruled_right = table.rule_after[static_cast<size_t>(c)];
        m.pad_left.push_back({ruled_left ? CELL_PAD_RULED : 0, CELL_PAD_POINTS});
        m.pad_right.push_back({ruled_right ? CELL_PAD_RULED : 0, CELL_PAD_POINTS});
        m.column[static_cast<size_t>(c)] = m.pad_left.back();
        m.column[static_cast<size_t>(c)] += m.pad_right.back();
    }
    m.row = std::max(fonts[0].height, fonts[1].height) + 2 * CELL_PAD_Y;
    struct Span_need {
        int first, span;
        double ems;  // text and padding
    };
    std::vector<double> text_ems(static_cast<size_t>(columns), 0.0);
    std::vector<Span_need> spans;
    for (const Print_row& row : table.rows) {
        m.row_start.push_back(static_cast<int>(m.cell_column.size()));
        int c = 0;
        for (const Print_cell& cell : row) {
            const double text = cell.text.empty() ? 0 : measure.width(cell.font, cell.text);
            m.cell_column.push_back(c);
            m.cell_width.push_back(text);
            const int span = std::max(1, std::min(cell.span, columns - c));
            // Cells past the last column (a row longer than the table) are not drawn.
            if (c >= columns) continue;
            if (span == 1)
                text_ems[static_cast<size_t>(c)] = std::max(text_ems[static_cast<size_t>(c)], text);
            else
                spans.push_back({c, span,
                                 text + m.pad_left[static_cast<size_t>(c)].ems +
                                     m.pad_right[static_cast<size_t>(c + span - 1)].ems});
            c += span;
        }
    }
    m.row_start.push_back(static_cast<int>(m.cell_column.size()));
    for (int c = 0; c < columns; ++c) m.column[static_cast<size_t>(c)].ems += text_ems[static_cast<size_t>(c)];
    // A spanning cell wider than its columns widens them evenly. The points
    // of its padding are no more than its columns have between them.
    for (const Span_need& need : spans) {
        double have = 0;
        for (int c = need.first; c < need.first + need.span; ++c) have += m.column[static_cast<size_t>(c)].ems;
        if (need.ems > have)
            for (int c = need.first; c < need.first + need.span; ++c)
                m.column[static_cast<size_t>(c)].ems += (need.ems - have) / need.span;
    }
    return m;
}

// A block, or a part of a split one, as it stands on a sheet.
struct Part {
    int block;
    std::vector<int> columns;  // shown, in order: the lead, then whole groups
    int body_first, body_end;  // body rows shown after the header rows
    double text = 0;           // points of the table's text
    bool continued = false;    // a part of a split block after its first
};

double aligned(Cell_align align, double left, double right, double width, double pad_left, double pad_right) {
    switch (align) {
        case Cell_align::left:
            return left + pad_left;
        case Cell_align::right:
            return right - pad_right - width;
        case Cell_align::center:
            break;
    }
    return (left + pad_left + right - pad_right - width) / 2;
}

}  // namespace

class Page_layout::Sheets {
public:
    Sheets(const Print_document& document, Text_measure& measure, const Sheet_box& box)
        : document_(document), measure_(measure), box_(box) {
        for (Cell_font font : {Cell_font::mincho, Cell_font::gothic}) {
            const Font_metrics metrics = measure.metrics(font);
            fonts_[static_cast<size_t>(font)] = {metrics.ascent, metrics.ascent + metrics.descent};
        }
        width_ = box.width;
        height_ = box.height - FOOT_BAND_POINTS;
        for (const Print_page& page : document.pages)
            for (const Print_block& block : page.blocks) {
                blocks_.push_back(&block);
                measures_.push_back(measure_table(block.table, measure, fonts_));
                title_width_.push_back(measure.width(Cell_font::gothic, block.title));
                continued_width_.push_back(title_width_.back() + measure.width(Cell_font::gothic, CONTINUED));
                note_width_.push_back(block.note.empty() ? 0 : measure.width(Cell_font::mincho, block.note));
            }
        lay_out();
    }

    int count() const { return static_cast<int>(sheets_.size()); }

    Sheet place(int n) const {
        Sheet sheet;
        double y = 0;
        const std::vector<Part>& parts = sheets_[static_cast<size_t>(n)];
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) y += BLOCK_GAP * parts[i].text;
            y = place_part(parts[i], y, sheet);
        }
        sheet.texts.push_back(sheet_foot(measure_, box_, n, count()));
        return sheet;
    }

private:
    const Font& font(Cell_font f) const { return fonts_[static_cast<size_t>(f)]; }
    const Table_measures& measures(int block) const { return measures_[static_cast<size_t>(block)]; }
    const Print_block& block(int b) const { return *blocks_[static_cast<size_t>(b)]; }

    // The sheets of the document, each a list of parts from top to bottom.
    void lay_out() {
        int first_block = 0;
        for (const Print_page& page : document_.pages) {
            const int count = static_cast<int>(page.blocks.size());
            std::vector<Part> whole;
            for (int b = first_block; b < first_block + count; ++b) whole.push_back(whole_block(b));
            if (fit_together(whole)) {
                sheets_.push_back(std::move(whole));
            } else {
                for (int b = first_block; b < first_block + count; ++b)
                    for (Part& part : split_block(b)) sheets_.push_back({std::move(part)});
            }
            first_block += count;
        }
    }

    std::string title(const Part& part) const {
        std::string title = block(part.block).title;
        if (part.continued) title.insert(std::min(block(part.block).continued_at, title.size()), CONTINUED);
        return title;
    }
    // The title's text size: its normal size, or smaller to fit the width.
    double title_text(const Part& part) const {
        const size_t b = static_cast<size_t>(part.block);
        const double w = part.continued ? continued_width_[b] : title_width_[b];
        return w * TITLE_POINTS <= width_ ? TITLE_POINTS : std::max(MIN_POINTS, width_ / w);
    }
    double title_height(const Part& part) const {
        const double t = title_text(part);
        return t * font(Cell_font::gothic).height + TITLE_GAP * t;
    }

    Extent table_width(const Part& part) const {
        Extent w;
        for (int c : part.columns) w += measures(part.block).column[static_cast<size_t>(c)];
        return w;
    }
    // The largest text size at which the part's table and its note are no
    // wider than the sheet, or `limit`.
    double fit_width(const Part& part, double limit) const {
        const Extent table = table_width(part);
        const double note = note_width_[static_cast<size_t>(part.block)];
        double t = limit;
        if (table.ems > 0) t = std::min(t, (width_ - table.points) / table.ems);
        if (note > 0) t = std::min(t, width_ / note);
        return t;
    }
    int row_count(const Part& part) const {
        return block(part.block).table.header_rows + part.body_end - part.body_first;
    }
    // Height in ems of the part's text: its rows and its note.
    double scaled_height(const Part& part) const {
        double h = row_count(part) * measures(part.block).row;
        if (!block(part.block).note.empty()) h += NOTE_GAP + font(Cell_font::mincho).height;
        return h;
    }

    Part whole_block(int b) const {
        Part part{b, {}, 0, 0, 0};
        const Print_table& table = block(b).table;
        for (int c = 0; c < table.column_count(); ++c) part.columns.push_back(c);
        part.body_end = std::max(0, static_cast<int>(table.rows.size()) - table.header_rows);
        part.body_first = 0;
        return part;
    }

    // The largest text size at which the part fits a sheet of its own, at most MAX_POINTS.
    double fit_alone(const Part& part) const {
        double t = fit_width(part, MAX_POINTS);
        const double h = scaled_height(part);
        if (h > 0) t = std::min(t, (height_ - title_height(part)) / h);
        return t;
    }

    // Sizes every block of a page to share one sheet; false when one of them
    // would have to be smaller than the minimum.
    bool fit_together(std::vector<Part>& parts) const {
        if (parts.size() == 1) {
            parts[0].text = fit_alone(parts[0]);
            return parts[0].text >= MIN_POINTS;
        }
        double fixed = 0, scaled = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            Part& part = parts[i];
            part.text = fit_width(part, MAX_POINTS);
            fixed += title_height(part);
            scaled += (scaled_height(part) + (i > 0 ? BLOCK_GAP : 0)) * part.text;
        }
        if (fixed + scaled > height_) {
            const double factor = scaled > 0 ? std::max(0.0, (height_ - fixed) / scaled) : 0;
            for (Part& part : parts) part.text *= factor;
        }
        return std::all_of(parts.begin(), parts.end(), [](const Part& p) { return p.text >= MIN_POINTS; });
    }

    // The parts of block b on sheets of their own: the whole block when it
    // fits at the minimum size, else cut between groups of columns and
    // between body rows into the fewest even parts that do.
    std::vector<Part> split_block(int b) const {
        Part whole = whole_block(b);
        whole.text = fit_alone(whole);
        if (whole.text >= MIN_POINTS) return {whole};

        const Print_table& table = block(b).table;
        const int lead = std::min(table.lead, table.column_count());
        const int rest = table.column_count() - lead;
        const int group_width = table.group_width > 0 ? table.group_width : std::max(1, rest);
        const int groups = std::max(1, (rest + group_width - 1) / group_width);

        auto columns_of = [&](int first_group, int end_group) {
            std::vector<int> columns;
            for (int c = 0; c < lead; ++c) columns.push_back(c);
            for (int c = lead + first_group * group_width;
                 c < std::min(table.column_count(), lead + end_group * group_width); ++c)
                columns.push_back(c);
            return columns;
        };
        // Consecutive runs as even as possible: the first (total % count) one longer.
        auto even_runs = [](int total, int count) {
            std::vector<std::pair<int, int>> runs;
            int first = 0;
            for (int i = 0; i < count; ++i) {
                const int length = total / count + (i < total % count ? 1 : 0);
                runs.push_back({first, first + length});
                first += length;
            }
            return runs;
        };

        std::vector<std::pair<int, int>> column_runs;
        for (int count = 1; count <= groups; ++count) {
            column_runs = even_runs(groups, count);
            const bool fits = std::all_of(column_runs.begin(), column_runs.end(), [&](const std::pair<int, int>& run) {
                Part part = whole;
                part.columns = columns_of(run.first, run.second);
                return table_width(part).at(MIN_POINTS) <= width_;
            });
            if (fits) break;
        }

        const int body = whole.body_end;
        const Table_measures& m = measures(b);
        // The first part's title is the tallest: a longer one may be made smaller.
        double room = (height_ - title_height(whole)) / MIN_POINTS;
        if (!block(b).note.empty()) room -= NOTE_GAP + font(Cell_font::mincho).height;
        const int body_per_part = std::max(1, static_cast<int>(std::floor(room / m.row + 1e-9)) - table.header_rows);
        const int row_parts = std::max(1, (body + body_per_part - 1) / body_per_part);
        const auto row_runs = even_runs(body, row_parts);

        std::vector<Part> parts;
        double text = MAX_POINTS;
        for (const auto& columns : column_runs)
            for (const auto& rows : row_runs) {
                Part part{b, columns_of(columns.first, columns.second), rows.first, rows.second, 0, !parts.empty()};
                text = std::min(text, fit_alone(part));
                parts.push_back(std::move(part));
            }
        // Alike on every sheet; never below the minimum, even where nothing smaller can fit.
        for (Part& part : parts) part.text = std::max(text, MIN_POINTS);
        return parts;
    }

    // x and baseline from the top left of the printed area.
    void add_text(Sheet& sheet, Cell_font f, double size, const std::string& text, double x, double baseline) const {
        if (text.empty()) return;
        add_text(sheet, f, size, text, x, baseline, measure_.width(f, text) * size);
    }
    void add_text(Sheet& sheet, Cell_font f, double size, const std::string& text, double x, double baseline,
                  double width) const {
        sheet.texts.push_back({text, f, size, box_.left + x, box_.top + baseline, width});
    }
    void add_rule(Sheet& sheet, double x1, double y1, double x2, double y2) const {
        sheet.rules.push_back({box_.left + x1, box_.top + y1, box_.left + x2, box_.top + y2});
    }

    // Places one part with its top at y; returns the y under it.
    double place_part(const Part& part, double y, Sheet& sheet) const {
        const Print_block& block = this->block(part.block);
        const double title = title_text(part);
        add_text(sheet, Cell_font::gothic, title, this->title(part), 0, y + font(Cell_font::gothic).ascent * title);
        y += title_height(part);

        const Print_table& table = block.table;
        const Table_measures& m = measures(part.block);
        const double t = part.text;
        const double row_height = m.row * t;

        // Where each shown column starts; -1 for a column not shown.
        std::vector<double> left(static_cast<size_t>(table.column_count() + 1), -1);
        double x = 0;
        for (int c : part.columns) {
            left[static_cast<size_t>(c)] = x;
            x += m.column[static_cast<size_t>(c)].at(t);
        }
        const double width = x;

        std::vector<int> rows;
        for (int r = 0; r < std::min<int>(table.header_rows, static_cast<int>(table.rows.size())); ++r)
            rows.push_back(r);
        for (int r = part.body_first; r < part.body_end; ++r) rows.push_back(table.header_rows + r);

        const double bottom = y + rows.size() * row_height;
        add_rule(sheet, 0, y, 0, bottom);
        for (size_t i = 0; i <= rows.size(); ++i) add_rule(sheet, 0, y + i * row_height, width, y + i * row_height);
        // A rule at the same right edge in consecutive rows is one line: the
        // top of the open run at each column's right edge, or -1.
        std::vector<double> run_top(static_cast<size_t>(table.column_count()), -1);
        std::vector<bool> ruled(static_cast<size_t>(table.column_count()));
        auto close_run = [&](int c, double at) {
            const size_t cc = static_cast<size_t>(c);
            if (run_top[cc] < 0) return;
            const double edge = left[cc] + m.column[cc].at(t);
            add_rule(sheet, edge, run_top[cc], edge, at);
            run_top[cc] = -1;
        };

        const double ascent = std::max(font(Cell_font::mincho).ascent, font(Cell_font::gothic).ascent);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = rows[i];
            const double top = y + i * row_height;
            const double baseline = top + (CELL_PAD_Y + ascent) * t;
            const Print_row& row = table.rows[static_cast<size_t>(r)];
            const size_t start = static_cast<size_t>(m.row_start[static_cast<size_t>(r)]);
            std::fill(ruled.begin(), ruled.end(), false);
            for (size_t k = 0; k < row.size(); ++k) {
                const int c = m.cell_column[start + k];
                if (c >= table.column_count() || left[static_cast<size_t>(c)] < 0) continue;
                const Print_cell& cell = row[k];
                const int last = std::min(c + std::max(1, cell.span), table.column_count()) - 1;
                double right = left[static_cast<size_t>(c)];
                for (int s = c; s <= last; ++s)
                    if (left[static_cast<size_t>(s)] >= 0) right += m.column[static_cast<size_t>(s)].at(t);
                ruled[static_cast<size_t>(last)] = table.rule_after[static_cast<size_t>(last)];
                if (cell.text.empty()) continue;
                const double text_width = m.cell_width[start + k] * t;
                add_text(
                    sheet, cell.font, t, cell.text,
                    aligned(cell.align, left[static_cast<size_t>(c)], right, text_width,
                            m.pad_left[static_cast<size_t>(c)].at(t), m.pad_right[static_cast<size_t>(last)].at(t)),
                    baseline, text_width);
            }
            for (int c : part.columns) {
                if (!ruled[static_cast<size_t>(c)])
                    close_run(c, top);
                else if (run_top[static_cast<size_t>(c)] < 0)
                    run_top[static_cast<size_t>(c)] = top;
            }
        }
        for (int c : part.columns) close_run(c, bottom);
        y += rows.size() * row_height;

        if (!block.note.empty()) {
            y += NOTE_GAP * t;
            add_text(sheet, Cell_font::mincho, t, block.note, 0, y + font(Cell_font::mincho).ascent * t);
            y += font(Cell_font::mincho).height * t;
        }
        return y;
    }

    const Print_document& document_;
    Text_measure& measure_;
    Sheet_box box_;
    std::array<Font, 2> fonts_;
    double width_, height_;
    std::vector<const Print_block*> blocks_;  // every block of the document, in order
    std::vector<Table_measures> measures_;
    std::vector<double> title_width_;
    std::vector<double> continued_width_;  // of the title with its mark
    std::vector<double> note_width_;
    std::vector<std::vector<Part>> sheets_;
};

Page_layout::Page_layout(const Print_document& document, Text_measure& measure, const Sheet_box& box)
    : sheets_(std::make_unique<Sheets>(document, measure, box)) {}
Page_layout::~Page_layout() = default;
Page_layout::Page_layout(Page_layout&&) noexcept = default;
Page_layout& Page_layout::operator=(Page_layout&&) noexcept = default;

int Page_layout::sheet_count() const { return sheets_->count(); }

Sheet Page_layout::sheet(int n) const { return sheets_->place(n); }

Printable printable(Print_document document) {
    auto shared = std::make_shared<const Print_document>(std::move(document));
    return [shared](Text_measure& measure, const Sheet_box& box) -> std::unique_ptr<Sheet_layout> {
        return std::make_unique<Page_layout>(*shared, measure, box);
    };
}

}  // namespace kotena
