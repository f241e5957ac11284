#include "reports/report_stream.h"

#include <charconv>

#include "platform/cp932.h"

namespace kotena {

void Report_stream::write_padded(const char* s, size_t length) {
    if (width_ > 0 && static_cast<size_t>(width_) > length) bytes_.append(static_cast<size_t>(width_) - length, ' ');
    // Reports are text files: a line feed inside an item reaches the file as
    // CR LF, like the one of end_line. Items are short; a plain scan is cheaper
    // than a library call.
    size_t done = 0;
    for (size_t i = 0; i < length; ++i)
        if (s[i] == '\n') {
            bytes_.append(s + done, i - done).append("\r\n");
            done = i + 1;
        }
    bytes_.append(s + done, length - done);
    width_ = 0;
}

void Report_stream::write_text(std::string_view s) { write_padded(s.data(), s.size()); }

void Report_stream::write_int(int32_t n) {
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, n);
    write_padded(text, static_cast<size_t>(result.ptr - text));
}

void Report_stream::write_real(double x) {
    // to_chars never looks at the process locale, so the decimal point stays
    // "." even where the window has set a locale that writes ",".
    char text[400];  // room for any double in fixed notation
    const auto result = fixed_ ? std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, 2)
                               : std::to_chars(text, text + sizeof text, x, std::chars_format::general, 6);
    write_padded(text, result.ec == std::errc() ? static_cast<size_t>(result.ptr - text) : 0);
}

void Report_stream::pad_below_ten(double x) {
    // x truncated toward zero lies in -9..9 exactly when -10 < x < 10.
    if (x > -10.0 && x < 10.0) write_text(" ");
}

std::string class_label(int64_t class_number) {
    static const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    // The magnitude in unsigned arithmetic: negating the lowest value would overflow.
    uint64_t magnitude = class_number < 0 ? 0 - static_cast<uint64_t>(class_number) : static_cast<uint64_t>(class_number);
    std::string digits_text;
    do {
        digits_text.insert(0, digits[magnitude % 10]);
        magnitude /= 10;
    } while (magnitude != 0);
    return cp932_literal(class_number < 0 ? "－" + digits_text : digits_text);
}

}  // namespace kotena
