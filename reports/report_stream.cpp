#include "reports/report_stream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "reports/format_real.h"

namespace kotena {

void Report_stream::grow(size_t n) { bytes_.resize(std::max(used_ + n, 2 * bytes_.size())); }

void Report_stream::flush() {
    if (sink_ == nullptr || used_ == 0) return;
    sink_->write(bytes());
    used_ = 0;
}

void Report_stream::write_number(std::string_view text) {
    if (width_ > 0 && static_cast<size_t>(width_) > text.size()) put_spaces(static_cast<size_t>(width_) - text.size());
    put(text);
    width_ = 0;
}

void Report_stream::write_text(std::string_view s) {
    if (width_ > 0 && static_cast<size_t>(width_) > s.size()) put_spaces(static_cast<size_t>(width_) - s.size());
    width_ = 0;
    // Reports are text files: a line feed inside an item reaches the file as
    // CR LF, like the one of end_line.
    for (size_t feed; (feed = s.find('\n')) != std::string_view::npos;) {
        put(s.substr(0, feed));
        put("\r\n");
        s.remove_prefix(feed + 1);
    }
    put(s);
}

namespace {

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
constexpr Three_digits three_digits{};

// The decimals of 0..99 hundredths, four bytes each, the last their length:
// in general notation without trailing zeros (".25", ".5", nothing), in
// fixed notation always two (".50").
struct Decimals {
    char general[4 * 100];
    char fixed[4 * 100];
    constexpr Decimals() : general(), fixed() {
        for (int h = 0; h < 100; ++h)
            for (char* piece : {general + 4 * h, fixed + 4 * h}) {
                piece[0] = '.';
                piece[1] = static_cast<char>('0' + h / 10);
                piece[2] = static_cast<char>('0' + h % 10);
            }
        for (int h = 0; h < 100; ++h) {
            general[4 * h + 3] = static_cast<char>(h == 0 ? 0 : h % 10 == 0 ? 2 : 3);
            fixed[4 * h + 3] = 3;
        }
    }
};
constexpr Decimals decimals{};

}  // namespace

char* Report_stream::int_to(char* to, int32_t n, int width) {
    // Counts, ranks, scores and numbers are nearly all below 1000: their
    // text comes from a table, without a branch on the number of digits.
    if (n >= 0 && n < 1000 && width <= 11) {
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
    char digits[16];
    const auto length = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
    for (size_t i = length; width > 0 && i < static_cast<size_t>(width); ++i) *to++ = ' ';
    std::memcpy(to, digits, length);
    return to + length;
}

void Report_stream::write_int(int32_t n) {
    commit(int_to(room(int_room(width_)), n, width_));
    width_ = 0;
}

void Report_stream::write_real(double x) {
    // Nearly every value is a whole number of hundredths below 1000: its text
    // goes straight into the buffer, the whole part padded to leave room for
    // the decimals.
    if (x >= 0.0 && x < 1000.0 && !std::signbit(x)) {
        const auto b = static_cast<uint32_t>(x * 100.0 + 0.5);
        if (static_cast<double>(b) / 100.0 == x) {
            const uint32_t whole = b / 100;
            const char* piece = (fixed_ ? decimals.fixed : decimals.general) + 4 * (b - 100 * whole);
            const int length = piece[3];
            char* to = int_to(room(int_room(width_) + 4), static_cast<int32_t>(whole), width_ - length);
            std::memcpy(to, piece, 4);
            commit(to + length);
            width_ = 0;
            return;
        }
    }
    char text[real_text_room];
    write_number(std::string_view(text, format_real(x, fixed_, text)));
}

void Report_stream::pad_below_ten(double x) {
    // x truncated toward zero lies in -9..9 exactly when -10 < x < 10.
    if (x > -10.0 && x < 10.0) write_number(" ");
}

}  // namespace kotena
