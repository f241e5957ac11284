// The output operations every report is written with. Output goes to memory,
// either kept whole (take) or handed on a chunk of lines at a time to a file
// being written, which becomes the report only once it is complete. A line
// end is CR LF.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/file_ops.h"

namespace kotena {

// 0..999 right-aligned in three bytes, each followed by its number of digits.
struct Three_digits {
    char text[4 * 1000];
    constexpr Three_digits() : text() {
        for (int n = 0; n < 1000; ++n) {
            text[4 * n] = n >= 100 ? static_cast<char>('0' + n / 100) : ' ';
            text[4 * n + 1] = n >= 10 ? static_cast<char>('0' + n / 10 % 10) : ' ';
            text[4 * n + 2] = static_cast<char>('0' + n % 10);
            text[4 * n + 3] = static_cast<char>(n >= 100 ? 3 : n >= 10 ? 2 : 1);
        }
    }
};
inline constexpr Three_digits three_digits{};

class Report_stream {
public:
    // Keeps the whole report, for take().
    Report_stream() = default;
    // Hands the bytes to `sink` whenever a line ends with a chunk's worth
    // written, and at flush(): a report never needs to fit in memory whole.
    explicit Report_stream(Byte_writer& sink, size_t chunk = 1 << 16) : sink_(&sink), chunk_(chunk) {
        bytes_.reserve(chunk + chunk / 4);
    }

    // Room for about `expected` bytes, so a report of that size is written
    // without growing the buffer; a stream with a sink keeps its chunk.
    void reserve(size_t expected) {
        if (sink_ == nullptr && expected > bytes_.capacity()) bytes_.reserve(expected);
    }

    // The pending width applies to the next item only (padding on the left
    // with spaces, counted in bytes, never cutting the item).
    void set_width(int n) { width_ = n; }
    // A line feed inside the text reaches the report as CR LF.
    void write_text(std::string_view s);
    void write_int(int32_t n) {
        commit(int_to(room(static_cast<size_t>(width_ > 0 ? width_ : 0) + 11), n, width_));
        width_ = 0;
    }
    // General notation: at most 6 significant digits, no trailing zeros.
    // Fixed notation (after set_fixed): two decimals.
    void write_real(double x);
    void end_line() {
        put("\r\n", 2);
        if (used_ >= chunk_) flush();
    }
    // Hands what is written so far to the sink; nothing without one.
    void flush();
    void set_fixed() { fixed_ = true; }
    // One space, padded to a pending width, when x is a one-digit value;
    // otherwise nothing and the pending width stays.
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

    // Writing straight into the buffer, for the cells written most often:
    // room(n) gives at least n bytes to write at, commit() takes the end of
    // what was written there. The writers below return that end.
    char* room(size_t n) {
        if (n > bytes_.size() - used_) grow(n);
        return bytes_.data() + used_;
    }
    void commit(char* end) { used_ = static_cast<size_t>(end - bytes_.data()); }
    static char* copy_to(char* to, std::string_view s) {
        copy(to, s.data(), s.size());
        return to + s.size();
    }
    // n in decimal, padded on the left to `width`: room for width + 11 bytes.
    static char* int_to(char* to, int32_t n, int width) {
        // Counts, ranks, scores and numbers are nearly all below 1000: their
        // text comes from a table, without a branch on the number of digits.
        if (n < 0 || n >= 1000 || width > 11) return long_int_to(to, n, width);
        const char* padded = three_digits.text + 4 * n;
        const size_t digits = static_cast<size_t>(padded[3]);
        size_t shown = width > 0 && static_cast<size_t>(width) > digits ? static_cast<size_t>(width) : digits;
        if (shown > 3) {
            std::memcpy(to, "        ", 8);
            to += shown - 3;
            shown = 3;
        }
        std::memcpy(to, padded + 3 - shown, 4);
        return to + shown;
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
        if (n > 32) {
            std::memcpy(to, from, n);
        } else if (n > 16) {
            copy_ends<16>(to, from, n);
        } else if (n >= 8) {
            copy_ends<8>(to, from, n);
        } else if (n >= 4) {
            copy_ends<4>(to, from, n);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }

    // n bytes, N <= n <= 2N, as the first and the last N, which may overlap.
    template <size_t N>
    static void copy_ends(char* to, const char* from, size_t n) {
        char head[N], tail[N];
        std::memcpy(head, from, N);
        std::memcpy(tail, from + n - N, N);
        std::memcpy(to, head, N);
        std::memcpy(to + n - N, tail, N);
    }
    void grow(size_t n);
    static char* long_int_to(char* to, int32_t n, int width);
    void write_padded(const char* s, size_t length);
    void write_number(const char* s, size_t length);

    // Its capacity is the room reserved, its size the part of it made ready
    // to write at; bytes past used_ are not yet written.
    std::string bytes_;
    Byte_writer* sink_ = nullptr;
    size_t chunk_ = SIZE_MAX;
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
