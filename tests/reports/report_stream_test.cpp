/*
 * Pins down the exact bytes that a Report_stream makes from text, integers, reals and line ends.
 * Most tests write to a stream held in memory and compare its bytes with a literal or with what
 * snprintf gives. One test writes the same lines both to such a stream and to a small chunked one,
 * whose sink records each piece, and compares the joined pieces with the whole. A pending width
 * and the fixed notation are state of the stream, so each table case starts with a new one, and
 * the order of calls within a case is part of what it checks.
 */
#include "reports/report_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "test_support.h"

namespace kotena {
namespace {

using test::sj;

// The width is a minimum counted in bytes: a double-byte character in width 5 gets three spaces,
// and "abcd" in width 2 is written whole. Either way the width is used up, so the 8 after a padded
// 7 follows it directly.
TEST(report_stream_test, a_width_pads_the_next_item_only) {
    const struct {
        const char* what;
        std::function<void(Report_stream&)> write;
        std::string expected;
    } cases[] = {
        // clang-format off
        {"pads on the left", [](Report_stream& s) { s.set_width(5); s.write_text("ab"); }, "   ab"},
        {"next item only", [](Report_stream& s) { s.set_width(5); s.write_int(7); s.write_int(8); }, "    78"},
        {"a longer item is never cut and consumes the width",
         [](Report_stream& s) { s.set_width(2); s.write_text("abcd"); s.write_int(5); }, "abcd5"},
        {"an item as wide as the width", [](Report_stream& s) { s.set_width(3); s.write_int(100); }, "100"},
        {"bytes, not characters", [](Report_stream& s) { s.set_width(5); s.write_text(sj("１")); }, "   " + sj("１")},
        {"negative integer", [](Report_stream& s) { s.set_width(4); s.write_int(-12); }, " -12"},
        {"lowest integer", [](Report_stream& s) { s.write_int(std::numeric_limits<int32_t>::min()); }, "-2147483648"},
        {"real", [](Report_stream& s) { s.set_width(5); s.write_real(56.9); }, " 56.9"},
        {"one space below ten, nothing from ten",
         [](Report_stream& s) {
             // Three spaces for six values fit a test on the magnitude: 9.99, 0.0 and -9.5 get
             // one, while 10.0, 2000.0 and -10.0 get none. The next two cases show the effect on a
             // width of 6: for 5.25 the extra space uses it up, giving six spaces and then the
             // bare value, while 48.33 is padded itself.
             for (double x : {9.99, 10.0, 0.0, 2000.0, -9.5, -10.0}) s.pad_below_ten(x);
         }, "   "},
        {"the space below ten takes the pending width",
         [](Report_stream& s) { s.set_fixed(); s.set_width(6); s.pad_below_ten(5.25); s.write_real(5.25); },
         "      5.25"},
        {"from ten the width stays for the value",
         [](Report_stream& s) { s.set_fixed(); s.set_width(6); s.pad_below_ten(48.33); s.write_real(48.33); },
         " 48.33"},
        {"line end", [](Report_stream& s) { s.write_text("a"); s.end_line(); s.end_line(); }, "a\r\n\r\n"},
        {"a line feed in an item ends a line the same way",
         [](Report_stream& s) { s.set_width(4); s.write_text("a\nb"); }, " a\r\nb"},
        // clang-format on
    };
    for (const auto& c : cases) {
        Report_stream stream;
        c.write(stream);
        EXPECT_EQ(stream.bytes(), c.expected) << c.what;
    }
}

// A stream with a sink hands over whole lines once a chunk's worth is
// written, and the rest at flush; together they are what a whole stream holds.
TEST(report_stream_test, a_sink_receives_whole_lines_in_chunks) {
    // Keeps a copy of each piece, so that sizes and ends can be checked after the writing. It
    // reports success each time; a failing sink is not tried here.
    struct Recording : Byte_writer {
        std::vector<std::string> pieces;
        bool write(std::string_view bytes) override {
            pieces.emplace_back(bytes);
            return true;
        }
    };
    // Each turn ends two lines, one through the line feed inside the text and one through
    // end_line. Turn 3 writes "111 text", a line end, "with a feed 0.375" and another line end.
    const auto write_lines = [](Report_stream& out) {
        for (int line = 0; line < 200; ++line) {
            out.set_width(line % 7);
            out.write_int(line * 37);
            out.write_text(" text\nwith a feed ");
            out.write_real(line / 8.0);
            out.end_line();
        }
    };
    Report_stream whole;
    write_lines(whole);
    Recording sink;
    Report_stream streamed(sink, 100);
    write_lines(streamed);
    // What has not filled a chunk is still in the stream; without this call the joined pieces
    // would lack the tail.
    streamed.flush();
    std::string joined;
    for (const std::string& piece : sink.pieces) {
        ASSERT_GE(piece.size(), 2u);
        EXPECT_EQ(piece.substr(piece.size() - 2), "\r\n");
        // The last piece may be what flush handed over, so it alone may be shorter than the chunk.
        if (&piece != &sink.pieces.back()) {
            EXPECT_GE(piece.size(), 100u);
        }
        joined += piece;
    }
    // A turn makes about 30 bytes, the whole about 6,000. A stream that held everything back until
    // flush would give one piece and fail here.
    EXPECT_GT(sink.pieces.size(), 20u);
    EXPECT_EQ(joined, whole.bytes());
}

// General notation keeps six significant digits and drops trailing zeros, so 123456.7 becomes
// 123457 and 61.0 becomes 61. Fixed notation has two decimals, so 9.5 becomes 9.50.
TEST(report_stream_test, reals_in_general_and_fixed_notation) {
    const struct {
        double value;
        bool fixed;
        const char* expected;
    } cases[] = {
        {61.0, false, "61"},     {54.7, false, "54.7"},       {58.98, false, "58.98"},
        {0.0, false, "0"},       {100.0, false, "100"},       {999.0, false, "999"},
        {2000.0, false, "2000"}, {123456.7, false, "123457"}, {56.8654321, false, "56.8654"},
        {80.0, true, "80.00"},   {11.6, true, "11.60"},       {48.33, true, "48.33"},
        {0.0, true, "0.00"},     {2000.0, true, "2000.00"},   {9.5, true, "9.50"},
    };
    for (const auto& c : cases) {
        Report_stream stream;
        if (c.fixed) stream.set_fixed();
        stream.write_real(c.value);
        EXPECT_EQ(stream.bytes(), c.expected) << c.value << (c.fixed ? " fixed" : " general");
    }
}

// Integers in every width read as printf writes them.
TEST(report_stream_test, integers_in_every_width_are_written_as_printf_writes_them) {
    for (int32_t n : {-1001, -999, -10, -1, 0, 1, 9, 10, 99, 100, 999, 1000, 65535, 2147483647})
        for (int width = 0; width <= 12; ++width) {
            Report_stream stream;
            stream.set_width(width);
            stream.write_int(n);
            stream.write_int(7);  // the width is spent
            char expected[64];
            // The star takes the width from the argument and the 7 is literal: 999 in width 5
            // gives two spaces and then 9997.
            std::snprintf(expected, sizeof expected, "%*d7", width, n);
            ASSERT_EQ(stream.bytes(), expected) << n << " in width " << width;
        }
    // Covers all numbers of one to three digits, each with at least one space before it: 7 gets
    // three, 999 gets one.
    for (int32_t n = 0; n < 1000; ++n) {
        Report_stream stream;
        stream.set_width(4);
        stream.write_int(n);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%4d", n);
        ASSERT_EQ(stream.bytes(), expected) << n;
    }
}

}  // namespace
}  // namespace kotena
