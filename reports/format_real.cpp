#include "reports/format_real.h"

#include <charconv>

namespace kotena {

size_t format_real(double x, bool fixed, char* text) {
    // to_chars never looks at the process locale, so the decimal point stays
    // "." even where the window has set a locale that writes ",".
    const auto result = fixed ? std::to_chars(text, text + real_text_room, x, std::chars_format::fixed, 2)
                              : std::to_chars(text, text + real_text_room, x, std::chars_format::general, 6);
    return result.ec == std::errc() ? static_cast<size_t>(result.ptr - text) : 0;
}

}  // namespace kotena
