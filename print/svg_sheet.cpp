#include "print/svg_sheet.h"

#include <algorithm>
#include <cmath>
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

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string svg_number(double x) {
    // No sheet comes near: a guard for llround.
    if (!std::isfinite(x) || std::fabs(x) > 1e12) return "0";
    const long long thousandths = std::llround(x * 1000);
    std::string text = thousandths < 0 ? "-" : "";
    const unsigned long long magnitude = thousandths < 0 ? 0ULL - static_cast<unsigned long long>(thousandths)
                                                         : static_cast<unsigned long long>(thousandths);
    text += std::to_string(magnitude / 1000);
    unsigned long long fraction = magnitude % 1000;
    if (fraction != 0) {
        char digits[4] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                          static_cast<char>('0' + fraction % 10), 0};
        std::string_view shown(digits, 3);
        while (shown.back() == '0') shown.remove_suffix(1);
        text += '.';
        text += shown;
    }
    if (text == "-0") text = "0";
    return text;
}

std::string svg_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Utf8_char c = decode_utf8(text);
        text.remove_prefix(c.length);
        const char32_t code = c.well_formed ? c.code_point : 0xFFFD;
        switch (code) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                if (code < 0x20 || code == 0x7F)
                    out += ' ';
                else if (code == 0xFFFE || code == 0xFFFF)
                    append_utf8(out, 0xFFFD);
                else
                    append_utf8(out, code);
        }
    }
    return out;
}

std::string svg_sheet(const Sheet& sheet, const Sheet_box& box) {
    const std::string width = svg_number(box.paper_width), height = svg_number(box.paper_height);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "pt\" height=\"" + height +
                      "pt\" viewBox=\"0 0 " + width + " " + height + "\" xml:space=\"preserve\">";
    svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#fff\"/>";

    for (const Placed_box& b : sheet.boxes) {
        const int level = std::clamp(static_cast<int>(std::lround(b.gray * 255)), 0, 255);
        svg += "<rect x=\"" + svg_number(b.x) + "\" y=\"" + svg_number(b.y) + "\" width=\"" + svg_number(b.width) +
               "\" height=\"" + svg_number(b.height) + "\" fill=\"rgb(" + std::to_string(level) + "," +
               std::to_string(level) + "," + std::to_string(level) + ")\"/>";
    }

    // A table's rules are all alike: one path for each kind of line.
    std::vector<const Rule*> kinds;
    for (const Rule& rule : sheet.rules) {
        const auto same = [&](const Rule* k) { return k->width == rule.width && k->dashed == rule.dashed; };
        if (std::none_of(kinds.begin(), kinds.end(), same)) kinds.push_back(&rule);
    }
    for (const Rule* kind : kinds) {
        svg += "<path fill=\"none\" stroke=\"#000\" stroke-width=\"" + svg_number(kind->width) + "\"";
        if (kind->dashed)
            svg += " stroke-dasharray=\"" + svg_number(DASH * kind->width) + " " + svg_number(GAP * kind->width) + "\"";
        else
            svg += " stroke-linecap=\"square\"";
        svg += " d=\"";
        for (const Rule& rule : sheet.rules)
            if (rule.width == kind->width && rule.dashed == kind->dashed)
                svg += "M" + svg_number(rule.x1) + " " + svg_number(rule.y1) + "L" + svg_number(rule.x2) + " " +
                       svg_number(rule.y2);
        svg += "\"/>";
    }

    for (Cell_font font : {Cell_font::mincho, Cell_font::gothic}) {
        const auto in_font = [font](const Placed_text& t) { return t.font == font && !t.text.empty(); };
        if (std::none_of(sheet.texts.begin(), sheet.texts.end(), in_font)) continue;
        svg += "<g font-family=\"" + std::string(font_family(font)) + "\">";
        for (const Placed_text& t : sheet.texts) {
            if (!in_font(t)) continue;
            svg += "<text x=\"" + svg_number(t.x) + "\" y=\"" + svg_number(t.baseline) + "\" font-size=\"" +
                   svg_number(t.size) + "\"";
            if (t.width > 0) svg += " textLength=\"" + svg_number(t.width) + "\" lengthAdjust=\"spacingAndGlyphs\"";
            svg += ">" + svg_text(t.text) + "</text>";
        }
        svg += "</g>";
    }
    svg += "</svg>";
    return svg;
}

}  // namespace kotena
