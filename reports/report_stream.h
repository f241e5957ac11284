// The output operations every report is written with. Output goes to memory;
// the caller writes the finished bytes to disk in one piece, so a report is
// either complete or not written at all. A line end is CR LF.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kotena {

class Report_stream {
public:
    // `expected` bytes are reserved up front, so a report of about that size
    // is written without growing the buffer.
    explicit Report_stream(size_t expected = 1 << 16) : bytes_(expected, '\0') {}

    // The pending width applies to the next item only (padding on the left
    // with spaces, counted in bytes, never cutting the item).
    void set_width(int n) { width_ = n; }
    // A line feed inside the text reaches the report as CR LF.
    void write_text(std::string_view s);
    void write_int(int32_t n) {
        // Counts, ranks, scores and numbers are nearly all below 1000.
        if (n < 0 || n >= 1000) return write_long_int(n);
        const size_t length = n < 10 ? 1 : n < 100 ? 2 : 3;
        const size_t pad =
            width_ > 0 && static_cast<size_t>(width_) > length ? static_cast<size_t>(width_) - length : 0;
        width_ = 0;
        if (pad + length > bytes_.size() - used_) grow(pad + length);
        char* p = bytes_.data() + used_;
        for (size_t i = 0; i < pad; ++i) *p++ = ' ';
        if (length == 3) *p++ = static_cast<char>('0' + n / 100);
        if (length >= 2) *p++ = static_cast<char>('0' + n / 10 % 10);
        *p++ = static_cast<char>('0' + n % 10);
        used_ = static_cast<size_t>(p - bytes_.data());
    }
    // General notation: at most 6 significant digits, no trailing zeros.
    // Fixed notation (after set_fixed): two decimals.
    void write_real(double x);
    void end_line() { put("\r\n", 2); }
    void set_fixed() { fixed_ = true; }
    // One space (through write_text, so a pending width applies) when x is a
    // one-digit value; otherwise nothing and the pending width stays.
    void pad_below_ten(double x);

    // Bytes that need no padding and hold no line feed (program literals and
    // the pieces the text functions make): appended as they are.
    void put(std::string_view s) { put(s.data(), s.size()); }
    void put(const char* s, size_t n) {
        if (n > bytes_.size() - used_) grow(n);
        copy(&bytes_[used_], s, n);
        used_ += n;
    }
    void put(char c) {
        if (used_ == bytes_.size()) grow(1);
        bytes_[used_++] = c;
    }
    void put_spaces(size_t n) {
        if (n > bytes_.size() - used_) grow(n);
        for (size_t i = 0; i < n; ++i) bytes_[used_ + i] = ' ';
        used_ += n;
    }

    std::string_view bytes() const { return std::string_view(bytes_.data(), used_); }
    std::string take() {
        bytes_.resize(used_);
        used_ = 0;
        return std::move(bytes_);
    }

private:
    // Most items are a few bytes long: copied here without a library call.
    static void copy(char* to, const char* from, size_t n) {
        if (n > 16) {
            std::memcpy(to, from, n);
        } else if (n >= 8) {
            uint64_t head, tail;
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, from + n - 8, 8);
            std::memcpy(to, &head, 8);
            std::memcpy(to + n - 8, &tail, 8);
        } else if (n >= 4) {
            uint32_t head, tail;
            std::memcpy(&head, from, 4);
            std::memcpy(&tail, from + n - 4, 4);
            std::memcpy(to, &head, 4);
            std::memcpy(to + n - 4, &tail, 4);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }
    void grow(size_t n);
    void write_long_int(int32_t n);
    void write_padded(const char* s, size_t length);
    void write_number(const char* s, size_t length);

    // Sized to the room reserved; bytes past used_ are not yet written.
    std::string bytes_;
    size_t used_ = 0;
    int width_ = 0;
    bool fixed_ = false;
};

// The class label of the score file's class number: full-width digits, with
// "－" before a negative number. "１", "１０".
std::string class_label(int64_t class_number);

// How write_real writes x (general notation, or fixed with two decimals),
// into `text` of at least 400 bytes; returns the length.
size_t format_real(double x, bool fixed, char* text);

}  // namespace kotena
