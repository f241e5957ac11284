// The lines of a score file that the error log's entries name
// ("faulty.csv 9 行目の得点が不適切である。"), for showing each entry with its line.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

namespace kotena {

// What an entry line of the log (CP932) says of a line of the file whose
// entries carry `log_name`: its number, and for a character that Shift-JIS
// cannot hold, that character. Nothing for an entry of another kind or of
// another file.
struct Named_line {
    int64_t number = 0;
    std::optional<char32_t> character;
};
std::optional<Named_line> named_line(std::string_view entry, const std::string& log_name);

// The lines numbered `wanted` of a score file's `bytes`, counted from 1 as
// the passes count them, as they stand in it (without the line end, UTF-8
// without its byte-order mark). A NUL stays: the passes stop reading a line
// there, but the teacher sees the whole line and has to find it. `whole`
// says that `bytes` hold the whole file: otherwise a last line without a
// line end may be cut short and is left out, as is a line beyond the bytes.
std::map<int64_t, std::string> named_lines(std::string_view bytes, bool whole, Text_encoding encoding,
                                           const std::set<int64_t>& wanted);

}  // namespace kotena
