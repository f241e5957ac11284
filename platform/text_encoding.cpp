#include "platform/text_encoding.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace kotena {

Utf8_char decode_utf8(std::string_view bytes) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1, true, false};
    // The ranges of the second byte rule out overlong forms, surrogates and
    // code points beyond U+10FFFF.
    size_t trail = 0;
    char32_t code_point = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2;
        code_point = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3;
        code_point = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {0xFFFD, 1, false, false};
    }
    for (size_t i = 1; i <= trail; ++i) {
        if (i >= bytes.size()) return {0xFFFD, i, false, true};
        const unsigned char b = byte(i);
        if (b < low || b > high) return {0xFFFD, i, false, false};
        code_point = (code_point << 6) | (b & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {code_point, trail + 1, true, false};
}

Text_encoding detect_text_encoding(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return Text_encoding::shift_jis;
    // A Shift-JIS file mostly tells itself in its first few rows; a UTF-8
    // one is read whole, a piece at a time.
    std::array<char, 16384> buffer;
    Text_encoding result = Text_encoding::shift_jis;
    bool wide_character = false;  // one of three or more bytes
    size_t kept = 0;              // the start of a character cut by the end of the last read
    for (bool first = true;; first = false) {
        const size_t end = kept + std::fread(buffer.data() + kept, 1, buffer.size() - kept, file);
        // fread only comes back short at the end of the file or on a read error.
        const bool more = end == buffer.size();
        if (first && std::string_view(buffer.data(), end).substr(0, UTF8_BOM.size()) == UTF8_BOM) {
            result = Text_encoding::utf8_with_bom;
            break;
        }
        size_t at = 0;
        bool ill_formed = false;
        while (at < end) {
            if (static_cast<unsigned char>(buffer[at]) < 0x80) {
                ++at;
                continue;
            }
            const Utf8_char c = decode_utf8(std::string_view(buffer.data() + at, end - at));
            if (!c.well_formed) {
                ill_formed = !(c.cut_short && more);
                break;
            }
            if (c.length >= 3) wide_character = true;
            at += c.length;
        }
        if (ill_formed) break;
        if (!more) {
            if (wide_character && !std::ferror(file)) result = Text_encoding::utf8;
            break;
        }
        kept = end - at;
        std::memmove(buffer.data(), buffer.data() + at, kept);
    }
    std::fclose(file);
    return result;
}

std::string code_point_label(char32_t code_point) {
    char label[16];
    std::snprintf(label, sizeof label, "U+%04X", static_cast<unsigned>(code_point));
    return label;
}

}  // namespace kotena
