// Conversion between UTF-8 (file names, program literals, the terminal) and
// CP932 (every text inside the store and the reports).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kotena {

// True when the system's iconv converts between UTF-8 and CP932. Without it
// no text reaches a report, so both programs check it before anything else.
bool cp932_available();

// Returns the CP932 bytes of `utf8`, or nothing when a character has no
// CP932 form or the input is not valid UTF-8.
std::optional<std::string> utf8_to_cp932(std::string_view utf8);

// Returns the UTF-8 text of `cp932`. Bytes that are not valid CP932 become
// U+FFFD, so the result is always printable.
std::string cp932_to_utf8(std::string_view cp932);

// Converts a program literal; literals are known to be encodable.
std::string cp932_literal(std::string_view utf8);
// Converts a table of program literals, in order.
std::vector<std::string> cp932_literals(std::initializer_list<std::string_view> utf8);

}  // namespace kotena

// A CP932 copy of a UTF-8 literal, converted once at first use.
#define SJ(literal)                                                        \
    ([]() -> const std::string& {                                          \
        static const std::string converted = ::kotena::cp932_literal(literal); \
        return converted;                                                  \
    }())
