// Reading a score file: lines, fields and numbers exactly as every pass sees
// them, and the identification of a score file by its F row.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932.h"
#include "platform/text_encoding.h"

namespace kotena {

constexpr size_t MAX_LINE_BYTES = 499;

// Reads a file line by line. A line ends at LF; a CR right before the LF is
// not part of it; a lone CR stays in the line. Reading stops for good at the
// end of the file, at a read error or at the first line longer than 499
// bytes: the lines after it are never seen, and overlong() tells the pass so
// that it can say which line stopped it. Memory stays bounded whatever the
// size of the file.
//
// A UTF-8 file is read without its byte-order mark, and each line comes
// converted to CP932 before anything else looks at it: the 499 bytes count
// the converted line, and a character CP932 cannot hold stands there as 〓.
class Line_reader {
public:
    Line_reader(const std::string& path, Text_encoding encoding);
    ~Line_reader();
    Line_reader(const Line_reader&) = delete;
    Line_reader& operator=(const Line_reader&) = delete;

    bool is_open() const { return file_ != nullptr; }

    // The next line, valid until the following call. A NUL byte ends the
    // line's text, as it would for any C string reader. Returns false when
    // reading has stopped.
    bool next(std::string_view& line);

    // The characters of the line last read that CP932 cannot hold, in the
    // order they stand; always none in a Shift-JIS file.
    const std::vector<Unencodable>& unencodable() const { return unencodable_; }

    // Reading stopped at a line longer than 499 bytes: the line after the
    // last one next() gave.
    bool overlong() const { return overlong_; }

private:
    void stop_overlong() {
        stopped_ = true;
        overlong_ = true;
    }
    void fill();

    std::FILE* file_ = nullptr;
    std::unique_ptr<Cp932_encoder> encoder_;  // UTF-8 files only
    size_t raw_limit_ = MAX_LINE_BYTES;       // longest line of the file's own bytes that may fit
    std::string converted_;
    std::vector<Unencodable> unencodable_;
    bool stopped_ = false;
    bool overlong_ = false;
    bool eof_ = false;
    std::array<char, 65536> buffer_;
    size_t begin_ = 0;
    size_t end_ = 0;
};

// Optional white space, optional sign, digits; stops at the first other
// byte; no digits reads as 0; values beyond 32 bits clamp to the limits.
int32_t read_any_number(std::string_view field);

// One to three plain digits, which nearly every field of a score file is,
// read with no branch on how many there are. False, with `value` unset, for
// any other field.
inline bool read_short_digits(std::string_view field, int32_t& value) {
    const size_t size = field.size();
    if (size - 1 >= 3) return false;
    const auto digit = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(field[i < size ? i : size - 1])) - '0';
    };
    const uint32_t first = digit(0), second = digit(1), third = digit(2);
    uint32_t read = first;
    read = size > 1 ? read * 10 + second : read;
    read = size > 2 ? read * 10 + third : read;
    value = static_cast<int32_t>(read);
    return (first < 10) & (second < 10) & (third < 10);
}

// As read_any_number, quicker for the usual field.
inline int32_t read_number(std::string_view field) {
    int32_t value = 0;
    return read_short_digits(field, value) ? value : read_any_number(field);
}

// A field that reads as the number it shows: ASCII spaces, an optional sign,
// at least one digit, ASCII spaces. "8O", "80.5" or "ａｂｃ" do not, though
// read_number makes 8, 80 and 0 of them.
bool is_plain_number(std::string_view field);

// A score field: what it reads as, and whether that is the number it shows.
struct Score_field {
    int32_t value;
    bool plain;
};
inline Score_field read_score(std::string_view field) {
    int32_t value = 0;
    if (read_short_digits(field, value)) return {value, true};
    return {read_any_number(field), is_plain_number(field)};
}

// The non-empty pieces of a line between commas, in order; field 0 holds
// the kind byte. A line of 499 bytes has at most 250 fields; a longer one
// keeps its first 256.
struct Fields {
    std::string_view line;
    int count = 0;
    // Where each field starts and ends in the line; left unset past count,
    // since a pass splits every row.
    std::array<uint32_t, 256> begin;
    std::array<uint32_t, 256> end;
    std::string_view operator[](int i) const {
        assert(i >= 0 && i < count);
        const auto k = static_cast<size_t>(i);
        assert(begin[k] < end[k] && end[k] <= line.size());
        return std::string_view(line.data() + begin[k], static_cast<size_t>(end[k] - begin[k]));
    }
    int32_t number(int i) const { return read_number((*this)[i]); }
};

Fields split_fields(std::string_view line);

// The number of fields of a line, as split_fields counts them.
int count_fields(std::string_view line);

// The first byte that is not an ASCII space, or 0 for a blank line.
char line_kind(std::string_view line);

// 1 when the last F row with a field 1 holds "KOTENA" in any letter case,
// -1 when it does not or the file cannot be opened. Tells the file's
// encoding first.
int identify_score_file(const std::string& path);

}  // namespace kotena
