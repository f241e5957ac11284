// The output operations every report is written with. Output goes to memory;
// the caller writes the finished bytes to disk in one piece, so a report is
// either complete or not written at all. A line end is CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kotena {

class Report_stream {
public:
    // Room for a typical report up front; larger ones grow as needed.
    Report_stream() { bytes_.reserve(1 << 16); }

    // The pending width applies to the next item only (padding on the left
    // with spaces, counted in bytes, never cutting the item).
    void set_width(int n) { width_ = n; }
    void write_text(std::string_view s);
    void write_int(int32_t n);
    // General notation: at most 6 significant digits, no trailing zeros.
    // Fixed notation (after set_fixed): two decimals.
    void write_real(double x);
    void end_line() { bytes_ += "\r\n"; }
    void set_fixed() { fixed_ = true; }
    // One space (through write_text, so a pending width applies) when x is a
    // one-digit value; otherwise nothing and the pending width stays.
    void pad_below_ten(double x);

    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    void write_padded(const char* s, size_t length);

    std::string bytes_;
    int width_ = 0;
    bool fixed_ = false;
};

// The class label of the score file's class number: full-width digits, with
// "－" before a negative number. "１", "１０".
std::string class_label(int64_t class_number);

}  // namespace kotena
