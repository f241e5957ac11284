#include "reports/format_real.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace kotena {

size_t format_real(double x, bool fixed, char* text) {
    // printf's "%.2f" and "%.6g" are the two notations exactly (to_chars is
    // defined by them, and not every C++ library has it for reals).
    const int written = std::snprintf(text, real_text_room, fixed ? "%.2f" : "%.6g", x);
    if (written < 0 || static_cast<size_t>(written) >= real_text_room) return 0;
    size_t length = static_cast<size_t>(written);
    // printf writes the decimal point of the process locale, which the
    // window sets from the environment; a report's is always ".".
    const std::string_view point = std::localeconv()->decimal_point;
    if (point.empty() || point == ".") return length;
    const std::string_view shown(text, length);
    const size_t at = shown.find(point);
    if (at == std::string_view::npos) return length;
    text[at] = '.';
    std::memmove(text + at + 1, text + at + point.size(), length - at - point.size());
    return length - (point.size() - 1);
}

}  // namespace kotena
