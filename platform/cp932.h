// Conversion between UTF-8 (file names, program literals, the terminal) and
// CP932 (every text inside the store and the reports), by the program's own
// tables (platform/cp932_tables.h): the same everywhere it runs.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kotena {

// Whether `b` begins a double-byte character of CP932.
constexpr bool is_cp932_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// Whether `b` can follow a lead byte as the second byte of a character.
constexpr bool is_cp932_trail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The code point CP932 reads for the lead byte `lead` and the trail byte
// `trail`, or 0 when they make no character.
char16_t cp932_code_point(unsigned char lead, unsigned char trail);

// Returns the CP932 bytes of `utf8`, or nothing when a character has no
// CP932 form or the input is not valid UTF-8.
std::optional<std::string> utf8_to_cp932(std::string_view utf8);

// Returns the UTF-8 text of `cp932`. Each byte that begins no CP932
// character becomes U+FFFD and the next byte is read afresh, so the result
// is always printable and loses no ASCII.
std::string cp932_to_utf8(std::string_view cp932);

// Converts a program literal; literals are known to be encodable.
std::string cp932_literal(std::string_view utf8);
// Converts a table of program literals, in order.
std::vector<std::string> cp932_literals(std::initializer_list<std::string_view> utf8);

// A character that has no CP932 form, and where its stand-in stands in the
// converted text.
struct Unencodable {
    char32_t code_point;  // U+FFFD for bytes that are not UTF-8
    size_t offset;
};

// Converts the lines of one UTF-8 file to CP932, where a character without a
// form is no reason to stop.
class Cp932_encoder {
public:
    // Sets `out` to the CP932 form of `utf8` and `unencodable` to what had no
    // form, in order. Each such character, and each ill-formed byte sequence,
    // becomes the stand-in 〓 (two bytes, like most characters it replaces).
    // Returns false, with `out` and `unencodable` incomplete, as soon as the
    // form would be longer than `limit` bytes.
    bool encode(std::string_view utf8, size_t limit, std::string& out, std::vector<Unencodable>& unencodable);
};

}  // namespace kotena

// A CP932 copy of a UTF-8 literal, converted once at first use.
#define SJ(literal)                                                            \
    ([]() -> const std::string& {                                              \
        static const std::string converted = ::kotena::cp932_literal(literal); \
        return converted;                                                      \
    }())
