#include "reports/report_stream.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/cp932.h"

namespace kotena {

// The buffer is made ready (zeroed) a step at a time, just before its bytes
// are written, rather than all at once for the whole room reserved.
void Report_stream::grow(size_t n) {
    constexpr size_t step = 16 * 1024;
    bytes_.resize(std::max(used_ + n, bytes_.size() + step));
}

void Report_stream::flush() {
    if (sink_ == nullptr || used_ == 0) return;
    sink_->write(std::string_view(bytes_.data(), used_));
    used_ = 0;
}

void Report_stream::write_number(const char* s, size_t length) {
    if (width_ > 0 && static_cast<size_t>(width_) > length) put_spaces(static_cast<size_t>(width_) - length);
    put(s, length);
    width_ = 0;
}

void Report_stream::write_padded(const char* s, size_t length) {
    if (width_ > 0 && static_cast<size_t>(width_) > length) put_spaces(static_cast<size_t>(width_) - length);
    width_ = 0;
    // Reports are text files: a line feed inside an item reaches the file as
    // CR LF, like the one of end_line.
    for (const char* feed; (feed = static_cast<const char*>(std::memchr(s, '\n', length))) != nullptr;) {
        const size_t before = static_cast<size_t>(feed - s);
        put(s, before);
        put("\r\n", 2);
        s += before + 1;
        length -= before + 1;
    }
    put(s, length);
}

void Report_stream::write_text(std::string_view s) { write_padded(s.data(), s.size()); }

char* Report_stream::long_int_to(char* to, int32_t n, int width) {
    char digits[16];
    const auto length = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
    for (size_t i = length; width > 0 && i < static_cast<size_t>(width); ++i) *to++ = ' ';
    std::memcpy(to, digits, length);
    return to + length;
}

namespace {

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

void Report_stream::write_real(double x) {
    // Nearly every value is a whole number of hundredths below 1000: its text
    // goes straight into the buffer, the whole part padded to leave room for
    // the decimals.
    if (x >= 0.0 && x < 1000.0) {
        const auto b = static_cast<uint32_t>(x * 100.0 + 0.5);
        if (static_cast<double>(b) / 100.0 == x && !std::signbit(x)) {
            const uint32_t whole = b / 100;
            const char* piece = (fixed_ ? decimals.fixed : decimals.general) + 4 * (b - 100 * whole);
            const int length = piece[3];
            char* to = room(static_cast<size_t>(width_ > 0 ? width_ : 0) + 16);
            to = int_to(to, static_cast<int32_t>(whole), width_ - length);
            std::memcpy(to, piece, 4);
            commit(to + length);
            width_ = 0;
            return;
        }
    }
    char text[400];  // room for any double in fixed notation
    write_number(text, format_real(x, fixed_, text));
}

void Report_stream::pad_below_ten(double x) {
    // x truncated toward zero lies in -9..9 exactly when -10 < x < 10.
    if (x > -10.0 && x < 10.0) write_number(" ", 1);
}

size_t format_real(double x, bool fixed, char* text) {
    // Report values are whole hundredths b / 100 (round1 and round2 results,
    // sentinels). For them the digits of b are the text, which spares the
    // general search of to_chars. The double must be exactly the one nearest
    // b / 100; below 10000 six significant digits hold all of b, so general
    // notation shows b / 100 without its trailing zeros, as to_chars does.
    if (x >= 0.0 && !std::signbit(x) && x < (fixed ? 2.0e7 : 1.0e4)) {
        const auto b = static_cast<int64_t>(x * 100.0 + 0.5);
        if (static_cast<double>(b) / 100.0 == x) {
            const int64_t whole = b / 100;
            const int tenths = static_cast<int>(b / 10 % 10), hundredths = static_cast<int>(b % 10);
            char* end = std::to_chars(text, text + 16, whole).ptr;
            if (fixed || tenths != 0 || hundredths != 0) {
                *end++ = '.';
                *end++ = static_cast<char>('0' + tenths);
                if (fixed || hundredths != 0) *end++ = static_cast<char>('0' + hundredths);
            }
            return static_cast<size_t>(end - text);
        }
    }
    // to_chars never looks at the process locale, so the decimal point stays
    // "." even where the window has set a locale that writes ",".
    const auto result = fixed ? std::to_chars(text, text + 400, x, std::chars_format::fixed, 2)
                              : std::to_chars(text, text + 400, x, std::chars_format::general, 6);
    return result.ec == std::errc() ? static_cast<size_t>(result.ptr - text) : 0;
}

std::string class_label(int64_t class_number) {
    // The ten digits, two bytes each, converted once.
    const std::string& digits = SJ("０１２３４５６７８９");
    // The magnitude in unsigned arithmetic: negating the lowest value would overflow.
    uint64_t magnitude =
        class_number < 0 ? 0 - static_cast<uint64_t>(class_number) : static_cast<uint64_t>(class_number);
    char reversed[40];
    size_t length = 0;
    do {
        const size_t digit = static_cast<size_t>(magnitude % 10) * 2;
        reversed[length++] = digits[digit + 1];
        reversed[length++] = digits[digit];
        magnitude /= 10;
    } while (magnitude != 0);
    std::string label = class_number < 0 ? SJ("－") : std::string();
    while (length > 0) label += reversed[--length];
    return label;
}

}  // namespace kotena
