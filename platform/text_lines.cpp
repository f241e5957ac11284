/*
 * Reads the whole file in binary mode first, then cuts it into lines through a view that shrinks
 * from both ends and from line to line, so bytes are copied only into the finished lines.
 */
#include "platform/text_lines.h"

#include <cstdio>
#include <string_view>

namespace kotena {

std::optional<Text_lines> read_text_lines(const std::string& path, Text_encoding encoding) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    // Half a file shown as the whole would be saved as the whole.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;

    std::string_view rest = bytes;
    if (encoding == Text_encoding::utf8_with_bom && rest.substr(0, UTF8_BOM.size()) == UTF8_BOM)
        rest.remove_prefix(UTF8_BOM.size());
    Text_lines text;
    // Taken off before the split: "a\n" followed by 0x1A gives the one line "a", where otherwise
    // the mark would become a second line.
    if (!rest.empty() && rest.back() == '\x1A') {
        text.end_mark = true;
        rest.remove_suffix(1);
    }
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Without an LF the CR is text: "a\r\nb\r" gives "a" and "b\r".
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        text.lines.emplace_back(line);
    }
    return text;
}

}  // namespace kotena
