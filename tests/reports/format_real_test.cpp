#include "reports/format_real.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "reports/report_stream.h"

namespace kotena {
namespace {

// format_real takes a short way for whole hundredths; it must give, and
// write_real must write, what to_chars gives for every such value the reports can hold, and for
// the values that are not whole hundredths, padded to a width as printf pads.
TEST(format_real_test, reals_are_written_as_to_chars_writes_them) {
    const auto expected = [](double x, bool fixed) {
        char text[real_text_room];
        const auto result = fixed ? std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, 2)
                                  : std::to_chars(text, text + sizeof text, x, std::chars_format::general, 6);
        return std::string(text, result.ptr);
    };
    int turn = 0;
    const auto written = [&turn](double x, bool fixed) {
        char text[real_text_room];
        const std::string formatted(text, format_real(x, fixed, text));
        Report_stream stream;
        if (fixed) stream.set_fixed();
        const int width = turn++ % 9;
        stream.set_width(width);
        stream.write_real(x);
        const std::string padding(formatted.size() < static_cast<size_t>(width) ? width - formatted.size() : 0, ' ');
        EXPECT_EQ(stream.bytes(), padding + formatted) << x << " in width " << width;
        return formatted;
    };
    // Every whole hundredth up to the no-data value and around 10000, where
    // general notation runs out of digits; every third one as a round1 result.
    const auto check = [&](int64_t b) {
        for (const bool fixed : {false, true}) {
            const double x = static_cast<double>(b) / (b % 3 == 0 ? 10.0 : 100.0);
            ASSERT_EQ(written(x, fixed), expected(x, fixed)) << b << (fixed ? " fixed" : " general");
        }
    };
    for (int64_t b = 0; b <= 200100; ++b) check(b);
    for (int64_t b = 999000; b <= 1001000; ++b) check(b);
    const double others[] = {-0.0,
                             -1.5,
                             0.001,
                             0.005,
                             0.125,
                             48.335,
                             56.8654321,
                             9999.995,
                             9999.99,
                             1e4,
                             1e5,
                             123456.7,
                             1e7,
                             2e7,
                             1e300,
                             -2000.0,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::denorm_min()};
    for (const double x : others)
        for (const bool fixed : {false, true}) EXPECT_EQ(written(x, fixed), expected(x, fixed)) << x;
}

}  // namespace
}  // namespace kotena
