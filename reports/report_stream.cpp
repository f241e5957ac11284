#include "reports/report_stream.h"

#include <cstdio>

#include "platform/cp932.h"

namespace kotena {

void Report_stream::write_padded(const char* s, size_t length) {
    if (width_ > 0 && static_cast<size_t>(width_) > length) bytes_.append(static_cast<size_t>(width_) - length, ' ');
    bytes_.append(s, length);
    width_ = 0;
}

void Report_stream::write_text(std::string_view s) { write_padded(s.data(), s.size()); }

void Report_stream::write_int(int32_t n) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", n);
    write_padded(text, static_cast<size_t>(length));
}

void Report_stream::write_real(double x) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, fixed_ ? "%.2f" : "%g", x);
    write_padded(text, static_cast<size_t>(length));
}

void Report_stream::pad_below_ten(double x) {
    // x truncated toward zero lies in -9..9 exactly when -10 < x < 10.
    if (x > -10.0 && x < 10.0) write_text(" ");
}

std::string class_label(int64_t class_number) {
    static const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    std::string utf8 = class_number < 0 ? "－" : "";
    const std::string plain = std::to_string(class_number < 0 ? -class_number : class_number);
    for (char c : plain) utf8 += digits[c - '0'];
    return cp932_literal(utf8);
}

}  // namespace kotena
