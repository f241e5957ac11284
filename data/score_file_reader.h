// Reading a score file: lines, fields and numbers exactly as every pass sees
// them, and the identification of a score file by its F row.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace kotena {

constexpr size_t MAX_LINE_BYTES = 499;

// Reads a file line by line. A line ends at LF; a CR right before the LF is
// not part of it; a lone CR stays in the line. Reading stops for good at the
// end of the file, at a read error or at the first line longer than 499
// bytes: the lines after it are never seen. Memory stays bounded whatever
// the size of the file.
class Line_reader {
public:
    explicit Line_reader(const std::string& path);
    ~Line_reader();
    Line_reader(const Line_reader&) = delete;
    Line_reader& operator=(const Line_reader&) = delete;

    bool is_open() const { return file_ != nullptr; }

    // The next line, valid until the following call. A NUL byte ends the
    // line's text, as it would for any C string reader. Returns false when
    // reading has stopped.
    bool next(std::string_view& line);

private:
    void fill();

    std::FILE* file_ = nullptr;
    bool stopped_ = false;
    bool eof_ = false;
    std::array<char, 65536> buffer_;
    size_t begin_ = 0;
    size_t end_ = 0;
};

// The non-empty pieces of a line between commas, in order; field 0 holds
// the kind byte. A line of 499 bytes has at most 250 fields.
struct Fields {
    std::array<std::string_view, 256> items;
    int count = 0;
    std::string_view operator[](int i) const { return items[static_cast<size_t>(i)]; }
};

Fields split_fields(std::string_view line);

// The first byte that is not an ASCII space, or 0 for a blank line.
char line_kind(std::string_view line);

// Optional white space, optional sign, digits; stops at the first other
// byte; no digits reads as 0; values beyond 32 bits clamp to the limits.
int32_t read_number(std::string_view field);

// 1 when the last F row with a field 1 holds "KOTENA" in any letter case,
// -1 when it does not or the file cannot be opened.
int identify_score_file(const std::string& path);

}  // namespace kotena
