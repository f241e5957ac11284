#include "reports/format_real.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "reports/report_stream.h"

namespace kotena {
namespace {

// What the standard defines the two notations by.
std::string to_chars_text(double x, bool fixed) {
    char text[real_text_room];
    const auto result = fixed ? std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, 2)
                              : std::to_chars(text, text + sizeof text, x, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

std::string formatted(double x, bool fixed) {
    char text[real_text_room];
    return std::string(text, format_real(x, fixed, text));
}

// format_real takes a short way for whole hundredths; it must give, and
// write_real must write, what to_chars gives for every such value the reports can hold, and for
// the values that are not whole hundredths, padded to a width as printf pads.
TEST(format_real_test, reals_are_written_as_to_chars_writes_them) {
    const auto expected = to_chars_text;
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

// Values that are not whole hundredths, where the rounding of the last digit
// decides: halves of the last place either side of it (x.xx5 and x.xxxxx5 are
// rarely exact in binary), values across the whole range of doubles, and
// their negatives.
TEST(format_real_test, reals_off_the_hundredths_round_as_to_chars_rounds_them) {
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> score(-1000.0, 100000.0);
    const auto check = [](double x) {
        for (const bool fixed : {false, true}) ASSERT_EQ(formatted(x, fixed), to_chars_text(x, fixed)) << x;
    };
    for (int64_t n = 0; n < 100000; ++n) {
        check(static_cast<double>(2 * n + 1) / 200.0);      // 0.005, 0.015, ... 999.995
        check(static_cast<double>(2 * n + 1) / 2000000.0);  // the seventh digit of general notation
        check(score(random));
        double bits;
        const uint64_t pattern = random();
        std::memcpy(&bits, &pattern, sizeof bits);
        check(bits);
    }
    for (const double x : {99.995, -99.995, 0.005, -0.005, 0.015, 2.675, 1.005, 999999.5, 9999995.0, 0.0001234565,
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::min(), -std::numeric_limits<double>::infinity()})
        check(x);
}

// The window sets the process locale from the environment, and a locale may
// write any decimal point, even one of several bytes ("٫" in Afghanistan):
// the reports keep ".". The locales are made for the test, since a machine
// may have none installed but C.
TEST(format_real_test, reals_keep_their_point_whatever_the_locale) {
    struct Case {
        const char* name;
        const char* point;  // as a locale source writes it
    };
    const Case cases[] = {{"comma", "<U002C>"}, {"arabic", "<U066B>"}};
    char folder[] = "/tmp/kotena-locale-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    for (const Case& c : cases) {
        const std::string source = dir + "/" + c.name + ".src";
        std::FILE* f = std::fopen(source.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "LC_NUMERIC\ndecimal_point \"%s\"\nthousands_sep \"<U002E>\"\ngrouping 3\nEND LC_NUMERIC\n",
                     c.point);
        std::fclose(f);
        // localedef warns of the categories left out, and says so in its status.
        const std::string make =
            "localedef -c -i " + source + " -f UTF-8 " + dir + "/" + c.name + ".UTF-8 >/dev/null 2>&1";
        std::system(make.c_str());
    }
    setenv("LOCPATH", dir.c_str(), 1);
    for (const Case& c : cases) {
        if (std::setlocale(LC_NUMERIC, (std::string(c.name) + ".UTF-8").c_str()) == nullptr)
            GTEST_SKIP() << "localedef could not make a locale in " << dir;
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 0.5);
        ASSERT_NE(std::string(probe), "0.5") << c.name << ": the locale's point is not in use";
        for (const double x : {0.5, 58.985, 1234.5, -2.25, 1e-5, 1e7, 123456.7, 1e300})
            for (const bool fixed : {false, true})
                EXPECT_EQ(formatted(x, fixed), to_chars_text(x, fixed)) << c.name << " " << x;
        std::setlocale(LC_NUMERIC, "C");
    }
    std::system(("rm -rf " + dir).c_str());
}

}  // namespace
}  // namespace kotena
