#include "platform/cp932.h"

#include <algorithm>
#include <stdexcept>

#include "platform/cp932_tables.h"
#include "platform/text_encoding.h"

namespace kotena {

namespace {

using namespace cp932_tables;

// U+3042, for example, takes the last branch and becomes E3 81 82: the top 4 bits, then 6, then 6.
void append_utf8(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        // Nothing in CP932 lies beyond U+FFFF.
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

// Appends the CP932 form of `code_point`; false, with nothing appended, when
// it has none.
bool append_cp932(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
        return true;
    }
    // Code points in this range count as converted although they add no byte, so callers neither
    // fail on them nor report them.
    if (code_point >= dropped_first && code_point <= dropped_last) return true;
    const Encoding* end = encodings + encoding_count;
    // The search relies on the table ascending by code point. It yields the first entry not below
    // `code_point`, which may belong to another character, hence the equality test after it.
    const Encoding* found =
        std::lower_bound(encodings, end, code_point, [](const Encoding& e, char32_t c) { return e.code_point < c; });
    if (found == end || found->code_point != code_point) return false;
    if (found->code > 0xFF) out += static_cast<char>(found->code >> 8);
    out += static_cast<char>(found->code & 0xFF);
    return true;
}

}  // namespace

char16_t cp932_code_point(unsigned char lead, unsigned char trail) {
    // 0x7F is in the table as no character.
    if (!is_cp932_lead(lead) || trail < 0x40 || trail > 0xFC) return 0;
    // The two lead ranges are packed into consecutive rows: 0x9F gives row 30 and 0xE0 gives row
    // 31.
    const size_t row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0xA0 - 0x81);
    return double_byte[row][trail - 0x40];
}

std::optional<std::string> utf8_to_cp932(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const Utf8_char c = decode_utf8(utf8.substr(at));
        if (!c.well_formed || !append_cp932(out, c.code_point)) return std::nullopt;
        at += c.length;
    }
    return out;
}

std::string cp932_to_utf8(std::string_view cp932) {
    std::string out;
    // Two CP932 bytes become at most three in UTF-8. Text with many single-byte characters above
    // 0x7F can need more, and the string then grows by itself.
    out.reserve(cp932.size() * 3 / 2);
    for (size_t at = 0; at < cp932.size();) {
        const auto b = static_cast<unsigned char>(cp932[at]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++at;
            continue;
        }
        char16_t code_point =
            at + 1 < cp932.size() ? cp932_code_point(b, static_cast<unsigned char>(cp932[at + 1])) : 0;
        if (code_point != 0) {
            at += 2;
        } else {
            // A lead byte that makes no character with the next byte stands
            // alone, and the next byte is read afresh: it may be ASCII.
            code_point = single_byte[b - 0x80];
            if (code_point == 0) code_point = 0xFFFD;
            ++at;
        }
        append_utf8(out, code_point);
    }
    return out;
}

std::string cp932_literal(std::string_view utf8) {
    auto converted = utf8_to_cp932(utf8);
    if (!converted) throw std::logic_error("program literal without a CP932 form");
    return *converted;
}

std::vector<std::string> cp932_literals(std::initializer_list<std::string_view> utf8) {
    std::vector<std::string> converted;
    converted.reserve(utf8.size());
    for (std::string_view literal : utf8) converted.push_back(cp932_literal(literal));
    return converted;
}

bool Cp932_encoder::encode(std::string_view utf8, size_t limit, std::string& out,
                           std::vector<Unencodable>& unencodable) {
    const std::string& stand_in = SJ("〓");
    out.clear();
    unencodable.clear();
    for (size_t at = 0; at < utf8.size();) {
        // Most of a score file's line is ASCII (numbers, commas): it goes
        // over a run at a time.
        size_t run = at;
        while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
        if (run > at) {
            // A run is measured before it is copied, whereas a single character below is appended
            // first and measured after. Exactly `limit` bytes still pass in both cases.
            if (out.size() + (run - at) > limit) return false;
            out.append(utf8, at, run - at);
            at = run;
            continue;
        }
        const Utf8_char c = decode_utf8(utf8.substr(at));
        const size_t offset = out.size();
        if (!c.well_formed || !append_cp932(out, c.code_point)) {
            unencodable.push_back({c.code_point, offset});
            out += stand_in;
        }
        if (out.size() > limit) return false;
        at += c.length;
    }
    return true;
}

}  // namespace kotena
