#include "platform/text_lines.h"

#include <cstdio>
#include <memory>

#include "platform/cp932.h"

namespace kotena {

std::optional<std::vector<std::string>> read_text_lines(const std::string& path, Text_encoding encoding) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::unique_ptr<Cp932_encoder> encoder;
    size_t raw_limit = MAX_TEXT_LINE_BYTES;
    if (encoding != Text_encoding::shift_jis) {
        encoder = std::make_unique<Cp932_encoder>();
        raw_limit = 3 * MAX_TEXT_LINE_BYTES;  // as the score-file reader: no longer line fits once converted
    }
    std::string converted;
    std::vector<Unencodable> unencodable;
    auto fits = [&](const std::string& line) {
        if (line.size() > raw_limit) return false;
        return encoder == nullptr || encoder->encode(line, MAX_TEXT_LINE_BYTES, converted, unencodable);
    };

    std::vector<std::string> lines;
    std::string line;
    // Bytes read ahead to look for the byte-order mark that turned out to be text.
    std::string ahead;
    if (encoding == Text_encoding::utf8_with_bom) {
        char head[UTF8_BOM.size()];
        const size_t got = std::fread(head, 1, sizeof head, file);
        if (std::string_view(head, got) != UTF8_BOM) ahead.assign(head, got);
    }
    size_t next_ahead = 0;
    for (;;) {
        const int c = next_ahead < ahead.size() ? static_cast<unsigned char>(ahead[next_ahead++]) : std::getc(file);
        if (c == EOF || c == 0x1A) {
            // A last line without a line end still counts, unless a read
            // error cut it short.
            if (!line.empty() && !std::ferror(file) && fits(line)) lines.push_back(line);
            break;
        }
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!fits(line)) break;
            lines.push_back(line);
            line.clear();
            continue;
        }
        line += static_cast<char>(c);
        // One byte of slack for the CR of a CR LF pair.
        if (line.size() > raw_limit + 1) break;
    }
    std::fclose(file);
    return lines;
}

}  // namespace kotena
