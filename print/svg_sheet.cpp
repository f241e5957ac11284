#include "print/svg_sheet.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/text_encoding.h"

namespace kotena {

namespace {

// As Qt's dashed pen draws them: dashes of four line widths, gaps of two.
constexpr double DASH = 4, GAP = 2;

const char* font_family(Cell_font font) {
    return font == Cell_font::mincho ? "IPAMincho,'IPA明朝','MS Mincho','ＭＳ 明朝',serif"
                                     : "IPAGothic,'IPAゴシック','MS Gothic','ＭＳ ゴシック',sans-serif";
}

// A sheet's SVG is some ten thousand elements: written into one string as it
// grows, without a string for each piece.
class Svg_writer {
public:
    explicit Svg_writer(size_t expected) { out_.reserve(expected); }

    Svg_writer& operator<<(std::string_view text) {
        out_ += text;
        return *this;
    }
    Svg_writer& operator<<(double x) {
        append_number(out_, x);
        return *this;
    }
    Svg_writer& operator<<(int n) {
        out_ += std::to_string(n);
        return *this;
    }
    void text(std::string_view utf8) { append_text(out_, utf8); }
    void text_alone(const Placed_text& t);
    void text_line(const std::vector<const Placed_text*>& line);
    std::string take() { return std::move(out_); }

    static void append_number(std::string& out, double x);
    static void append_text(std::string& out, std::string_view utf8);

private:
    std::string out_;
};

void Svg_writer::append_number(std::string& out, double x) {
    // No sheet comes near: a guard for llround.
    if (!std::isfinite(x) || std::fabs(x) > 1e12) x = 0;
    const long long hundredths = std::llround(x * 100);
    if (hundredths < 0) out += '-';
    unsigned long long magnitude = hundredths < 0 ? 0ULL - static_cast<unsigned long long>(hundredths)
                                                  : static_cast<unsigned long long>(hundredths);
    char digits[24];
    char* end = digits + sizeof digits;
    char* at = end;
    const unsigned fraction = static_cast<unsigned>(magnitude % 100);
    if (fraction != 0) {
        if (fraction % 10 != 0) *--at = static_cast<char>('0' + fraction % 10);
        *--at = static_cast<char>('0' + fraction / 10);
        *--at = '.';
    }
    magnitude /= 100;
    do {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    out.append(at, static_cast<size_t>(end - at));
}

void Svg_writer::append_text(std::string& out, std::string_view text) {
    while (!text.empty()) {
        const Utf8_char c = decode_utf8(text);
        const char32_t code = c.well_formed ? c.code_point : 0xFFFD;
        if (code == '&')
            out += "&amp;";
        else if (code == '<')
            out += "&lt;";
        else if (code == '>')
            out += "&gt;";
        else if (code < 0x20 || code == 0x7F)
            out += ' ';  // XML holds no control character
        else if (code == 0xFFFE || code == 0xFFFF || !c.well_formed)
            out += "\xEF\xBF\xBD";  // U+FFFD, the replacement character
        else
            out.append(text.data(), c.length);
        text.remove_prefix(c.length);
    }
}

long long hundredths(double x) { return std::llround(x * 100); }

// A text that can join a line: measured, and all of it within the first
// plane, where a browser counts one character for each number of dx (it
// counts two for a character beyond).
bool lined(const Placed_text& t) {
    if (!(t.width > 0)) return false;
    for (std::string_view rest = t.text; !rest.empty();) {
        const Utf8_char c = decode_utf8(rest);
        if (c.well_formed && c.code_point >= 0x10000) return false;
        rest.remove_prefix(c.length);
    }
    return true;
}

// Stretched or squeezed to its measured width as a whole.
void Svg_writer::text_alone(const Placed_text& t) {
    *this << "<text x=\"" << t.x << "\" y=\"" << t.baseline << "\"";
    if (t.width > 0) *this << " textLength=\"" << t.width << "\" lengthAdjust=\"spacingAndGlyphs\"";
    *this << ">";
    text(t.text);
    *this << "</text>";
}

// The texts of one baseline as one element: each text starts where it was
// placed, moved there from the end of the one before (its start plus its
// measured width) by dx, and the whole line is held to the length it was
// measured at. A browser draws and prints a line as one run of glyphs, where
// an element for each text is tens of thousands to lay out, paint and print
// when every sheet is printed. With the fonts the layout measures for (the
// IPA fonts, MS Mincho and MS Gothic) every character stands where the
// desktop draws it; another font keeps the line's ends and shares out the
// difference between its characters.
void Svg_writer::text_line(const std::vector<const Placed_text*>& line) {
    const Placed_text& first = *line.front();
    const Placed_text& last = *line.back();
    std::vector<double> dx;
    // Where the browser stands after each text, as the written numbers put it.
    double at = static_cast<double>(hundredths(first.x)) / 100;
    for (const Placed_text* t : line) {
        const double move = static_cast<double>(hundredths(t->x - at)) / 100;
        dx.push_back(move);
        for (std::string_view rest = t->text;;) {
            rest.remove_prefix(decode_utf8(rest).length);
            if (rest.empty()) break;
            dx.push_back(0);
        }
        at += move + t->width;
    }
    while (!dx.empty() && dx.back() == 0) dx.pop_back();
    *this << "<text x=\"" << first.x << "\" y=\"" << first.baseline << "\"";
    if (!dx.empty()) {
        *this << " dx=\"";
        for (size_t i = 0; i < dx.size(); ++i) *this << (i == 0 ? "" : " ") << dx[i];
        *this << "\"";
    }
    *this << " textLength=\"" << last.x + last.width - first.x << "\">";
    for (const Placed_text* t : line) text(t->text);
    *this << "</text>";
}

}  // namespace

std::string svg_number(double x) {
    std::string text;
    Svg_writer::append_number(text, x);
    return text;
}

std::string svg_text(std::string_view text) {
    std::string out;
    Svg_writer::append_text(out, text);
    return out;
}

std::string svg_sheet(const Sheet& sheet, const Sheet_box& box) {
    Svg_writer svg(512 + 24 * sheet.rules.size() + 48 * sheet.texts.size() + 32 * sheet.boxes.size());
    const double width = box.paper_width, height = box.paper_height;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "pt\" height=\"" << height
        << "pt\" viewBox=\"0 0 " << width << " " << height << "\" xml:space=\"preserve\">";
    svg << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"#fff\"/>";

    // The bars of a chart stand apart from each other: one path for each gray.
    std::vector<int> levels;
    const auto level_of = [](const Placed_box& b) {
        return std::clamp(static_cast<int>(std::lround(b.gray * 255)), 0, 255);
    };
    for (const Placed_box& b : sheet.boxes)
        if (std::find(levels.begin(), levels.end(), level_of(b)) == levels.end()) levels.push_back(level_of(b));
    for (const int level : levels) {
        svg << "<path fill=\"rgb(" << level << "," << level << "," << level << ")\" d=\"";
        for (const Placed_box& b : sheet.boxes)
            if (level_of(b) == level)
                svg << "M" << b.x << " " << b.y << "h" << b.width << "v" << b.height << "h" << -b.width << "z";
        svg << "\"/>";
    }

    // A table's rules are all alike: one path for each kind of line.
    std::vector<const Rule*> kinds;
    for (const Rule& rule : sheet.rules) {
        const auto same = [&](const Rule* k) { return k->width == rule.width && k->dashed == rule.dashed; };
        if (std::none_of(kinds.begin(), kinds.end(), same)) kinds.push_back(&rule);
    }
    for (const Rule* kind : kinds) {
        svg << "<path fill=\"none\" stroke=\"#000\" stroke-width=\"" << kind->width << "\"";
        if (kind->dashed)
            svg << " stroke-dasharray=\"" << DASH * kind->width << " " << GAP * kind->width << "\"";
        else
            svg << " stroke-linecap=\"square\"";
        svg << " d=\"";
        for (const Rule& rule : sheet.rules)
            if (rule.width == kind->width && rule.dashed == kind->dashed)
                svg << "M" << rule.x1 << " " << rule.y1 << "L" << rule.x2 << " " << rule.y2;
        svg << "\"/>";
    }

    // Texts in groups of one font and size, which carry the two for all;
    // in a group, the texts of one baseline (a table's row) as one line.
    std::vector<std::pair<Cell_font, double>> groups;
    for (const Placed_text& t : sheet.texts)
        if (!t.text.empty() && std::find(groups.begin(), groups.end(), std::pair(t.font, t.size)) == groups.end())
            groups.emplace_back(t.font, t.size);
    std::vector<const Placed_text*> line;
    for (const auto& [font, size] : groups) {
        svg << "<g font-family=\"" << font_family(font) << "\" font-size=\"" << size << "\">";
        std::vector<long long> baselines;
        for (const Placed_text& t : sheet.texts) {
            if (t.font != font || t.size != size || t.text.empty()) continue;
            if (!lined(t)) {
                svg.text_alone(t);
                continue;
            }
            const long long baseline = hundredths(t.baseline);
            if (std::find(baselines.begin(), baselines.end(), baseline) == baselines.end())
                baselines.push_back(baseline);
        }
        for (const long long baseline : baselines) {
            line.clear();
            for (const Placed_text& t : sheet.texts)
                if (t.font == font && t.size == size && !t.text.empty() && lined(t) &&
                    hundredths(t.baseline) == baseline)
                    line.push_back(&t);
            std::stable_sort(line.begin(), line.end(),
                             [](const Placed_text* a, const Placed_text* b) { return a->x < b->x; });
            svg.text_line(line);
        }
        svg << "</g>";
    }
    svg << "</svg>";
    return svg.take();
}

}  // namespace kotena
