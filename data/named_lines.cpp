/*
 * Ties log entries back to the lines they are about. named_line parses an entry strictly from left
 * to right and gives nothing when the name, number or wording does not fit. named_lines walks the
 * file's bytes once and copies out the lines whose numbers the caller wants.
 */
#include "data/named_lines.h"

#include "platform/cp932.h"

namespace kotena {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Named_line> named_line(std::string_view entry, const std::string& log_name) {
    // "<name> <line> 行目の..." as the passes write it.
    if (log_name.empty() || entry.substr(0, log_name.size()) != log_name) return std::nullopt;
    size_t at = log_name.size();
    // The space must follow at once, so an entry of "a.csv2" is not taken for one of "a.csv".
    if (at >= entry.size() || entry[at] != ' ') return std::nullopt;
    ++at;
    Named_line named;
    const size_t digits = at;
    // Eighteen digits cannot overflow; no file has that many lines.
    while (at < entry.size() && is_digit(entry[at]) && at - digits < 18)
        named.number = named.number * 10 + (entry[at++] - '0');
    if (at == digits || named.number < 1) return std::nullopt;
    // For "faulty.csv 9 行目の…" the number is 9 and the tail starts at the space after it. A
    // nineteenth digit would stand there instead and fail the test below.
    const std::string_view tail = entry.substr(at);
    // Every entry about a line says 行目の… except the long line's 行目が….
    const bool of_line = tail.substr(0, 1 + SJ("行目の").size()) == " " + SJ("行目の") ||
                         tail.substr(0, 1 + SJ("行目が").size()) == " " + SJ("行目が");
    if (!of_line) return std::nullopt;

    const std::string character_head = " " + SJ("行目の文字 ") + "U+";
    if (tail.substr(0, character_head.size()) != character_head) return named;
    size_t hex = character_head.size();
    char32_t code_point = 0;
    size_t count = 0;
    for (; hex < tail.size() && hex_value(tail[hex]) >= 0 && count < 6; ++hex, ++count)
        code_point = code_point * 16 + static_cast<char32_t>(hex_value(tail[hex]));
    // Four to six hex digits count, so "U+3042" gives 0x3042. If the rest does not match, the
    // entry still names its line, only without a character.
    if (count >= 4 && code_point <= 0x10FFFF && tail.substr(hex) == " " + SJ("はシフトJISで表せない。"))
        named.character = code_point;
    return named;
}

std::map<int64_t, std::string> named_lines(std::string_view bytes, bool whole, Text_encoding encoding,
                                           const std::set<int64_t>& wanted) {
    std::map<int64_t, std::string> found;
    if (wanted.empty()) return found;
    std::string_view rest = bytes;
    if (encoding == Text_encoding::utf8_with_bom && rest.substr(0, UTF8_BOM.size()) == UTF8_BOM)
        rest.remove_prefix(UTF8_BOM.size());
    // The set is ordered, so its last element is the largest number and the walk can stop there.
    const int64_t last = *wanted.rbegin();
    for (int64_t number = 1; number <= last && !rest.empty(); ++number) {
        const size_t end = rest.find('\n');
        // A last line without a line end counts only when the file ends there.
        if (end == std::string_view::npos && !whole) break;
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // A CR goes only together with its LF, as in Line_reader; on a last line without LF it
        // stays.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (wanted.count(number) == 0) continue;
        found.emplace(number, std::string(line));
    }
    return found;
}

}  // namespace kotena
