// Telling whether a text file is Shift-JIS or UTF-8, and reading UTF-8 one
// character at a time.
#pragma once

#include <string>
#include <string_view>

namespace kotena {

enum class Text_encoding {
    shift_jis,
    utf8,           // valid UTF-8 throughout, with at least one character of three or more bytes
    utf8_with_bom,  // starts with the byte-order mark, whatever follows
};

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// The encoding of the file at `path`, from at most one pass over its bytes
// in bounded memory: it stops after a byte-order mark or at the first byte
// that is not UTF-8. Anything that is not UTF-8 by the rules above is
// Shift-JIS: a pure ASCII file reads the same either way, and a file that
// cannot be read is left to its reader to refuse. Two-byte characters alone
// do not make a file UTF-8: pairs of half-width katakana in Shift-JIS (ﾂｱ is
// C2 B1) form them by chance, while kana, kanji and full-width forms, which
// any Japanese UTF-8 file holds, take three bytes.
Text_encoding detect_text_encoding(const std::string& path);

// The character at the start of `bytes` (not empty). An ill-formed sequence
// is U+FFFD over its longest part that could still begin a character, at
// least one byte, as Unicode recommends for replacement.
struct Utf8_char {
    char32_t code_point;
    size_t length;
    bool well_formed;
    bool cut_short;  // ill-formed only because `bytes` ended too soon
};
Utf8_char decode_utf8(std::string_view bytes);

// "U+" and the code point in upper-case hexadecimal, at least four digits.
std::string code_point_label(char32_t code_point);

}  // namespace kotena
