// The output operations every report is written with. Output goes to memory,
// either kept whole (take) or handed on a chunk of lines at a time to a file
// being written, which becomes the report only once it is complete. A line
// end is CR LF.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/file_ops.h"

namespace kotena {

class Report_stream {
public:
    // Keeps the whole report, for take().
    Report_stream() = default;
    // Hands the bytes to `sink` whenever a line ends with a chunk's worth
    // written, and at flush(): a report never needs to fit in memory whole.
    explicit Report_stream(Byte_writer& sink, size_t chunk = 1 << 16) : sink_(&sink), chunk_(chunk) {
        bytes_.resize(chunk + chunk / 4);
    }

    // The pending width applies to the next item only (padding on the left
    // with spaces, counted in bytes, never cutting the item).
    void set_width(int n) { width_ = n; }
    // A line feed inside the text reaches the report as CR LF.
    void write_text(std::string_view s);
    void write_int(int32_t n);
    // General notation: at most 6 significant digits, no trailing zeros.
    // Fixed notation (after set_fixed): two decimals.
    void write_real(double x);
    void end_line() {
        put("\r\n");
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
        // An empty piece may have no bytes to point at.
        if (n == 0) return;
        std::memcpy(room(n), s, n);
        used_ += n;
    }
    void put(char c) { *room(1) = c, ++used_; }
    void put_spaces(size_t n) { std::memset(room(n), ' ', n), used_ += n; }

    // Writing straight into the buffer, for the cells written most often:
    // room(n) gives n bytes to write at, commit() takes the end of what was
    // written there.
    char* room(size_t n) {
        if (n > bytes_.size() - used_) grow(n);
        return bytes_.data() + used_;
    }
    void commit(char* end) {
        assert(end >= bytes_.data() + used_ && end <= bytes_.data() + bytes_.size());
        used_ = static_cast<size_t>(end - bytes_.data());
    }
    // The room int_to needs for a number padded to `width`.
    static size_t int_room(int width) { return static_cast<size_t>(width > 0 ? width : 0) + 16; }
    // Writes n in decimal at `to`, padded on the left to `width`, and returns
    // the end; `to` has int_room(width) bytes, any of which may be overwritten.
    static char* int_to(char* to, int32_t n, int width);

    std::string_view bytes() const { return std::string_view(bytes_.data(), used_); }
    std::string take() {
        bytes_.resize(used_);
        used_ = 0;
        return std::move(bytes_);
    }

private:
    void grow(size_t n);
    // The text of a number, after the spaces of a pending width.
    void write_number(std::string_view text);

    // Its size is the room made so far; the report is its first used_ bytes.
    std::string bytes_;
    size_t used_ = 0;
    Byte_writer* sink_ = nullptr;
    size_t chunk_ = SIZE_MAX;
    int width_ = 0;
    bool fixed_ = false;
};

}  // namespace kotena
