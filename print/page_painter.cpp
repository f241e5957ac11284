#include "print/page_painter.h"

#include <QFont>
#include <QGlyphRun>
#include <QHashFunctions>
#include <QLineF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace kotena {

namespace {

constexpr double TITLE_POINTS = 14.0;
constexpr double FOOT_POINTS = 9.0;
constexpr double RULE_POINTS = 0.5;
// In ems of the text they go with.
constexpr double CELL_PAD_X = 0.3;
// Beside a boundary without a rule: columns read as one, such as a score
// and its bracketed rank.
constexpr double CELL_PAD_X_UNRULED = 0.1;
constexpr double CELL_PAD_Y = 0.15;
constexpr double TITLE_GAP = 0.5;
constexpr double NOTE_GAP = 0.6;
constexpr double BLOCK_GAP = 2.0;
constexpr double FOOT_BAND = 2.0;  // the foot's share of the sheet, in ems of its text

// Text is measured once at this size and scaled: glyph advances of an
// unhinted font grow linearly with its size.
constexpr double REFERENCE_PIXELS = 1000.0;

QRawFont load_font(Cell_font kind) {
    static const char* const families[] = {"IPAMincho", "IPAGothic"};
    static const char* const files[] = {"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
                                        "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"};
    const int k = static_cast<int>(kind);
    const QString family = QString::fromLatin1(families[k]);
    QFont font(family);
    font.setPixelSize(static_cast<int>(REFERENCE_PIXELS));
    font.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid() && raw.familyName() == family) return raw;
    // A font configuration that does not know the family: the package's own file.
    return QRawFont(QString::fromLatin1(files[k]), REFERENCE_PIXELS, QFont::PreferNoHinting);
}

struct Shaped_text {
    QList<quint32> glyphs;
    QList<qreal> offsets;  // of each glyph from the start, in ems
    qreal width = 0;       // in ems
};

struct QString_hash {
    size_t operator()(const QString& s) const { return qHash(s); }
};

// The glyphs of the texts of one font, each text shaped once per document.
class Shaper {
public:
    explicit Shaper(Cell_font kind) : font_(load_font(kind)) {
        height_ = (font_.ascent() + font_.descent()) / REFERENCE_PIXELS;
        ascent_ = font_.ascent() / REFERENCE_PIXELS;
    }

    const Shaped_text& shape(const QString& text) {
        auto found = cache_.find(text);
        if (found != cache_.end()) return found->second;
        Shaped_text shaped;
        shaped.glyphs = font_.glyphIndexesForString(text);
        const QList<QPointF> advances = font_.advancesForGlyphIndexes(shaped.glyphs);
        shaped.offsets.reserve(advances.size());
        qreal x = 0;
        for (const QPointF& advance : advances) {
            shaped.offsets.push_back(x / REFERENCE_PIXELS);
            x += advance.x();
        }
        shaped.width = x / REFERENCE_PIXELS;
        return cache_.emplace(text, std::move(shaped)).first->second;
    }

    const QRawFont& font() const { return font_; }
    qreal height() const { return height_; }  // ascent and descent, in ems
    qreal ascent() const { return ascent_; }

private:
    QRawFont font_;
    qreal height_;
    qreal ascent_;
    std::unordered_map<QString, Shaped_text, QString_hash> cache_;
};

// The glyphs of one sheet, gathered per font and size and drawn as a few
// glyph runs: far cheaper on a PDF than one text item per cell.
class Glyph_sheet {
public:
    void add(Cell_font kind, qreal pixels, const Shaped_text& text, QPointF origin) {
        Run& run = run_for(kind, pixels);
        run.glyphs += text.glyphs;
        for (qreal offset : text.offsets) run.positions.push_back(QPointF(origin.x() + offset * pixels, origin.y()));
    }

    void draw(QPainter& painter, const std::array<Shaper, 2>& shapers) {
        for (Run& run : runs_) {
            if (run.glyphs.isEmpty()) continue;
            QRawFont font = shapers[static_cast<int>(run.kind)].font();
            font.setPixelSize(run.pixels);
            QGlyphRun glyphs;
            glyphs.setRawFont(font);
            glyphs.setGlyphIndexes(run.glyphs);
            glyphs.setPositions(run.positions);
            painter.drawGlyphRun(QPointF(0, 0), glyphs);
        }
        runs_.clear();
    }

private:
    struct Run {
        Cell_font kind;
        qreal pixels;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    Run& run_for(Cell_font kind, qreal pixels) {
        for (Run& run : runs_)
            if (run.kind == kind && run.pixels == pixels) return run;
        runs_.push_back({kind, pixels, {}, {}});
        return runs_.back();
    }
    std::vector<Run> runs_;
};

// The natural measures of a table, in ems of its text.
struct Table_measures {
    std::vector<qreal> column;    // each column's width, padding included
    std::vector<qreal> pad_left;  // each column's padding on either side
    std::vector<qreal> pad_right;
    std::vector<int> cell_column;               // per row, per cell: its first column (flattened by row_start)
    std::vector<const Shaped_text*> cell_text;  // per cell as above; nullptr for an empty cell
    std::vector<int> row_start;                 // index of a row's first cell in cell_column
    qreal row = 0;                              // the height of every row
};

Table_measures measure_table(const Print_table& table, std::array<Shaper, 2>& shapers) {
    Table_measures m;
    const int columns = table.column_count();
    m.column.assign(static_cast<size_t>(columns), 0.0);
    for (int c = 0; c < columns; ++c) {
        m.pad_left.push_back(c == 0 || table.rule_after[static_cast<size_t>(c - 1)] ? CELL_PAD_X : CELL_PAD_X_UNRULED);
        m.pad_right.push_back(table.rule_after[static_cast<size_t>(c)] ? CELL_PAD_X : CELL_PAD_X_UNRULED);
    }
    m.row = std::max(shapers[0].height(), shapers[1].height()) + 2 * CELL_PAD_Y;
    struct Span_need {
        int first, span;
        qreal width;
    };
    std::vector<Span_need> spans;
    for (const Print_row& row : table.rows) {
        m.row_start.push_back(static_cast<int>(m.cell_column.size()));
        int c = 0;
        for (const Print_cell& cell : row) {
            const Shaped_text* text =
                cell.text.isEmpty() ? nullptr : &shapers[static_cast<int>(cell.font)].shape(cell.text);
            m.cell_column.push_back(c);
            m.cell_text.push_back(text);
            const int span = std::max(1, std::min(cell.span, columns - c));
            // Cells past the last column (a row longer than the table) are not drawn.
            if (c >= columns) continue;
            const qreal width = (text != nullptr ? text->width : 0) + m.pad_left[static_cast<size_t>(c)] +
                                m.pad_right[static_cast<size_t>(c + span - 1)];
            if (span == 1)
                m.column[static_cast<size_t>(c)] = std::max(m.column[static_cast<size_t>(c)], width);
            else
                spans.push_back({c, span, width});
            c += span;
        }
    }
    m.row_start.push_back(static_cast<int>(m.cell_column.size()));
    // A spanning cell wider than its columns widens them evenly.
    for (const Span_need& need : spans) {
        qreal have = 0;
        for (int c = need.first; c < need.first + need.span; ++c) have += m.column[static_cast<size_t>(c)];
        if (need.width > have)
            for (int c = need.first; c < need.first + need.span; ++c)
                m.column[static_cast<size_t>(c)] += (need.width - have) / need.span;
    }
    return m;
}

// A block, or a part of a split one, as it stands on a sheet.
struct Part {
    int block;
    std::vector<int> columns;  // shown, in order: the lead, then whole groups
    int body_first, body_end;  // body rows shown after the header rows
    qreal text = 0;            // pixels of the table's text
};

class Layout {
public:
    Layout(const Print_document& document, std::array<Shaper, 2>& shapers, QSizeF area, qreal dpi)
        : document_(document), shapers_(shapers), dpi_(dpi) {
        width_ = area.width();
        height_ = area.height() - FOOT_BAND * points(FOOT_POINTS);
        body_ = points(BODY_POINTS);
        min_ = points(MIN_POINTS);
        for (const Print_page& page : document.pages)
            for (const Print_block& block : page.blocks) {
                blocks_.push_back(&block);
                measures_.push_back(measure_table(block.table, shapers_));
                title_width_.push_back(shapers_[1].shape(block.title).width);
                note_width_.push_back(block.note.isEmpty() ? 0 : shapers_[0].shape(block.note).width);
            }
    }

    qreal points(double pt) const { return pt * dpi_ / 72.0; }

    // The sheets of the document, each a list of parts from top to bottom.
    std::vector<std::vector<Part>> sheets() {
        std::vector<std::vector<Part>> sheets;
        int first_block = 0;
        for (const Print_page& page : document_.pages) {
            const int count = static_cast<int>(page.blocks.size());
            std::vector<Part> whole;
            for (int b = first_block; b < first_block + count; ++b) whole.push_back(whole_block(b));
            if (fit_together(whole)) {
                sheets.push_back(std::move(whole));
            } else {
                for (int b = first_block; b < first_block + count; ++b)
                    for (Part& part : split_block(b)) sheets.push_back({std::move(part)});
            }
            first_block += count;
        }
        return sheets;
    }

    // The title's text size: its normal size, or smaller to fit the width.
    qreal title_text(int block) const {
        const qreal normal = points(TITLE_POINTS);
        const qreal w = title_width_[static_cast<size_t>(block)];
        return w * normal <= width_ ? normal : std::max(min_, width_ / w);
    }
    qreal title_height(int block) const {
        const qreal t = title_text(block);
        return t * shapers_[1].height() + TITLE_GAP * t;
    }

    const Table_measures& measures(int block) const { return measures_[static_cast<size_t>(block)]; }
    const Print_block& block(int b) const { return *blocks_[static_cast<size_t>(b)]; }
    qreal block_gap(const Part& below) const { return BLOCK_GAP * below.text; }

    qreal table_width(const Part& part) const {
        qreal w = 0;
        for (int c : part.columns) w += measures(part.block).column[static_cast<size_t>(c)];
        return w;
    }
    int row_count(const Part& part) const {
        return block(part.block).table.header_rows + part.body_end - part.body_first;
    }
    // Height in ems of the part's text: its rows and its note.
    qreal scaled_height(const Part& part) const {
        qreal h = row_count(part) * measures(part.block).row;
        if (!block(part.block).note.isEmpty()) h += NOTE_GAP + shapers_[0].height();
        return h;
    }

private:
    Part whole_block(int b) const {
        Part part{b, {}, 0, 0, 0};
        const Print_table& table = block(b).table;
        for (int c = 0; c < table.column_count(); ++c) part.columns.push_back(c);
        part.body_end = std::max(0, static_cast<int>(table.rows.size()) - table.header_rows);
        part.body_first = 0;
        return part;
    }

    // The largest text size at which the part fits a sheet of its own, at most the normal size.
    qreal fit_alone(const Part& part) const {
        const qreal w = std::max(table_width(part), note_width_[static_cast<size_t>(part.block)]);
        qreal t = body_;
        if (w > 0) t = std::min(t, width_ / w);
        const qreal h = scaled_height(part);
        if (h > 0) t = std::min(t, (height_ - title_height(part.block)) / h);
        return t;
    }

    // Sizes every block of a page to share one sheet; false when one of them
    // would have to be smaller than the minimum.
    bool fit_together(std::vector<Part>& parts) const {
        if (parts.size() == 1) {
            parts[0].text = fit_alone(parts[0]);
            return parts[0].text >= min_;
        }
        qreal fixed = 0, scaled = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            Part& part = parts[i];
            part.text = body_;
            const qreal w = std::max(table_width(part), note_width_[static_cast<size_t>(part.block)]);
            if (w > 0) part.text = std::min(part.text, width_ / w);
            fixed += title_height(part.block);
            scaled += (scaled_height(part) + (i > 0 ? BLOCK_GAP : 0)) * part.text;
        }
        if (fixed + scaled > height_) {
            const qreal factor = scaled > 0 ? std::max<qreal>(0, (height_ - fixed) / scaled) : 0;
            for (Part& part : parts) part.text *= factor;
        }
        return std::all_of(parts.begin(), parts.end(), [this](const Part& p) { return p.text >= min_; });
    }

    // The parts of block b on sheets of their own: the whole block when it
    // fits at the minimum size, else cut between groups of columns and
    // between body rows into the fewest even parts that do.
    std::vector<Part> split_block(int b) const {
        Part whole = whole_block(b);
        whole.text = fit_alone(whole);
        if (whole.text >= min_) return {whole};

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
                return table_width(part) * min_ <= width_;
            });
            if (fits) break;
        }

        const int body = whole.body_end;
        const Table_measures& m = measures(b);
        qreal room = (height_ - title_height(b)) / min_;
        if (!block(b).note.isEmpty()) room -= NOTE_GAP + shapers_[0].height();
        const int body_per_part = std::max(1, static_cast<int>(std::floor(room / m.row + 1e-9)) - table.header_rows);
        const int row_parts = std::max(1, (body + body_per_part - 1) / body_per_part);
        const auto row_runs = even_runs(body, row_parts);

        std::vector<Part> parts;
        qreal text = body_;
        for (const auto& columns : column_runs)
            for (const auto& rows : row_runs) {
                Part part{b, columns_of(columns.first, columns.second), rows.first, rows.second, 0};
                text = std::min(text, fit_alone(part));
                parts.push_back(std::move(part));
            }
        // Alike on every sheet; never below the minimum, even where nothing smaller can fit.
        for (Part& part : parts) part.text = std::max(text, min_);
        return parts;
    }

    const Print_document& document_;
    std::array<Shaper, 2>& shapers_;
    qreal dpi_;
    qreal width_, height_, body_, min_;
    std::vector<const Print_block*> blocks_;  // every block of the document, in order
    std::vector<Table_measures> measures_;
    std::vector<qreal> title_width_;
    std::vector<qreal> note_width_;
};

QPointF aligned(Cell_align align, qreal left, qreal right, qreal width, qreal pad_left, qreal pad_right,
                qreal baseline) {
    switch (align) {
        case Cell_align::left:
            return {left + pad_left, baseline};
        case Cell_align::right:
            return {right - pad_right - width, baseline};
        case Cell_align::center:
            break;
    }
    return {(left + pad_left + right - pad_right - width) / 2, baseline};
}

class Sheet_painter {
public:
    Sheet_painter(QPainter& painter, Layout& layout, std::array<Shaper, 2>& shapers)
        : painter_(painter), layout_(layout), shapers_(shapers) {}

    // Paints one part with its top at y; returns the y under it.
    qreal paint_part(const Part& part, qreal y) {
        const Print_block& block = layout_.block(part.block);
        const qreal title = layout_.title_text(part.block);
        text(Cell_font::gothic, title, block.title, {0, y + shapers_[1].ascent() * title});
        y += layout_.title_height(part.block);

        const Print_table& table = block.table;
        const Table_measures& m = layout_.measures(part.block);
        const qreal t = part.text;
        const qreal row_height = m.row * t;

        // Where each shown column starts; -1 for a column not shown.
        std::vector<qreal> left(static_cast<size_t>(table.column_count() + 1), -1);
        qreal x = 0;
        for (int c : part.columns) {
            left[static_cast<size_t>(c)] = x;
            x += m.column[static_cast<size_t>(c)] * t;
        }
        const qreal width = x;

        std::vector<int> rows;
        for (int r = 0; r < std::min<int>(table.header_rows, static_cast<int>(table.rows.size())); ++r)
            rows.push_back(r);
        for (int r = part.body_first; r < part.body_end; ++r) rows.push_back(table.header_rows + r);

        QList<QLineF>& rules = rules_;
        const qreal bottom = y + rows.size() * row_height;
        rules.push_back(QLineF(0, y, 0, bottom));
        for (size_t i = 0; i <= rows.size(); ++i)
            rules.push_back(QLineF(0, y + i * row_height, width, y + i * row_height));
        // A rule at the same right edge in consecutive rows is one line: the
        // top of the open run at each column's right edge, or -1.
        std::vector<qreal> run_top(static_cast<size_t>(table.column_count()), -1);
        std::vector<bool> ruled(static_cast<size_t>(table.column_count()));
        auto close_run = [&](int c, qreal at) {
            const size_t cc = static_cast<size_t>(c);
            if (run_top[cc] < 0) return;
            const qreal edge = left[cc] + m.column[cc] * t;
            rules.push_back(QLineF(edge, run_top[cc], edge, at));
            run_top[cc] = -1;
        };

        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = rows[i];
            const qreal top = y + i * row_height;
            const qreal baseline = top + (CELL_PAD_Y + std::max(shapers_[0].ascent(), shapers_[1].ascent())) * t;
            const Print_row& row = table.rows[static_cast<size_t>(r)];
            const size_t start = static_cast<size_t>(m.row_start[static_cast<size_t>(r)]);
            std::fill(ruled.begin(), ruled.end(), false);
            for (size_t k = 0; k < row.size(); ++k) {
                const int c = m.cell_column[start + k];
                if (c >= table.column_count() || left[static_cast<size_t>(c)] < 0) continue;
                const Print_cell& cell = row[k];
                const int last = std::min(c + std::max(1, cell.span), table.column_count()) - 1;
                qreal right = left[static_cast<size_t>(c)];
                for (int s = c; s <= last; ++s)
                    if (left[static_cast<size_t>(s)] >= 0) right += m.column[static_cast<size_t>(s)] * t;
                ruled[static_cast<size_t>(last)] = table.rule_after[static_cast<size_t>(last)];
                const Shaped_text* shaped = m.cell_text[start + k];
                if (shaped == nullptr) continue;
                glyphs_.add(cell.font, t, *shaped,
                            aligned(cell.align, left[static_cast<size_t>(c)], right, shaped->width * t,
                                    m.pad_left[static_cast<size_t>(c)] * t, m.pad_right[static_cast<size_t>(last)] * t,
                                    baseline));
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

        if (!block.note.isEmpty()) {
            y += NOTE_GAP * t;
            text(Cell_font::mincho, t, block.note, {0, y + shapers_[0].ascent() * t});
            y += shapers_[0].height() * t;
        }
        return y;
    }

    void foot(const QString& text_, qreal width, qreal bottom) {
        const qreal size = layout_.points(FOOT_POINTS);
        const Shaped_text& shaped = shapers_[0].shape(text_);
        glyphs_.add(Cell_font::mincho, size, shaped,
                    {(width - shaped.width * size) / 2, bottom - (shapers_[0].height() - shapers_[0].ascent()) * size});
    }

    void finish_sheet() {
        QPen pen(Qt::black);
        pen.setWidthF(layout_.points(RULE_POINTS));
        pen.setCapStyle(Qt::SquareCap);
        painter_.setPen(pen);
        painter_.drawLines(rules_);
        rules_.clear();
        glyphs_.draw(painter_, shapers_);
    }

private:
    void text(Cell_font font, qreal size, const QString& s, QPointF baseline) {
        if (s.isEmpty()) return;
        glyphs_.add(font, size, shapers_[static_cast<int>(font)].shape(s), baseline);
    }

    QPainter& painter_;
    Layout& layout_;
    std::array<Shaper, 2>& shapers_;
    Glyph_sheet glyphs_;
    QList<QLineF> rules_;
};

}  // namespace

QPageLayout sheet_layout(Paper paper) {
    QPageSize::PageSizeId id = QPageSize::JisB4;
    switch (paper) {
        case Paper::b4:
            id = QPageSize::JisB4;
            break;
        case Paper::a4:
            id = QPageSize::A4;
            break;
        case Paper::a3:
            id = QPageSize::A3;
            break;
    }
    const QMarginsF margins(SHEET_MARGIN_POINTS, SHEET_MARGIN_POINTS, SHEET_MARGIN_POINTS, SHEET_MARGIN_POINTS);
    return QPageLayout(QPageSize(id), QPageLayout::Landscape, margins, QPageLayout::Point);
}

int paint_document(QPainter& painter, QPagedPaintDevice& device, const Print_document& document) {
    std::array<Shaper, 2> shapers{Shaper(Cell_font::mincho), Shaper(Cell_font::gothic)};
    const QSizeF area(device.width(), device.height());
    Layout layout(document, shapers, area, device.logicalDpiY());
    const auto sheets = layout.sheets();
    Sheet_painter sheet_painter(painter, layout, shapers);
    const int count = static_cast<int>(sheets.size());
    for (int n = 0; n < count; ++n) {
        if (n > 0) device.newPage();
        qreal y = 0;
        for (size_t i = 0; i < sheets[static_cast<size_t>(n)].size(); ++i) {
            const Part& part = sheets[static_cast<size_t>(n)][i];
            if (i > 0) y += layout.block_gap(part);
            y = sheet_painter.paint_part(part, y);
        }
        sheet_painter.foot(QStringLiteral("%1 / %2").arg(n + 1).arg(count), area.width(), area.height());
        sheet_painter.finish_sheet();
    }
    return count;
}

}  // namespace kotena
