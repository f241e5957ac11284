#include "platform/text_lines.h"

#include <cstdio>

namespace kotena {

std::optional<std::vector<std::string>> read_text_lines(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    for (;;) {
        const int c = std::getc(file);
        if (c == EOF || c == 0x1A) {
            // A last line without a line end still counts, unless a read
            // error cut it short.
            if (!line.empty() && !std::ferror(file) && line.size() <= MAX_TEXT_LINE_BYTES) lines.push_back(line);
            break;
        }
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() > MAX_TEXT_LINE_BYTES) break;
            lines.push_back(line);
            line.clear();
            continue;
        }
        line += static_cast<char>(c);
        // One byte of slack for the CR of a CR LF pair.
        if (line.size() > MAX_TEXT_LINE_BYTES + 1) break;
    }
    std::fclose(file);
    return lines;
}

}  // namespace kotena
