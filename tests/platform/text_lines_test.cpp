#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace kotena {
namespace {

using test::Temp_dir;

struct Lines_case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
};

std::string repeat(char c, size_t n) { return std::string(n, c); }

TEST(text_lines_test, lines_as_the_viewer_and_the_editor_read_them) {
    using namespace std::string_literals;
    const std::vector<Lines_case> cases = {
        {"empty file", "", {}},
        {"CR LF line ends", "a,b\r\nc\r\n", {"a,b", "c"}},
        {"LF line ends", "a\nb\n", {"a", "b"}},
        {"last line without line end", "a\r\nb", {"a", "b"}},
        {"empty lines stay", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"a lone CR stays in the line", "a\rb\r\nc\r", {"a\rb", "c\r"}},
        {"only the CR right before LF is a line end", "a\r\r\n", {"a\r"}},
        {"0x1A ends the file",
         "a\r\nb\x1A"
         "c\r\nd\r\n",
         {"a", "b"}},
        {"0x1A at the start of a line", "a\r\n\x1A\r\nb\r\n", {"a"}},
        {"NUL bytes are kept", "a\0b\r\n"s, {"a\0b"s}},
        {"Shift-JIS bytes are kept", "\x83\x52\x83\x65\x83\x69\r\n", {"\x83\x52\x83\x65\x83\x69"}},
        {"a line of 499 bytes fits", repeat('x', 499) + "\r\nz\r\n", {repeat('x', 499), "z"}},
        {"a line of 500 bytes stops the reading", "a\r\n" + repeat('x', 500) + "\r\nz\r\n", {"a"}},
        {"a CR counts when it is not a line end", "a\r\n" + repeat('x', 499) + "\r\r\nz\r\n", {"a"}},
        {"a long last line without line end", "a\r\n" + repeat('x', 500), {"a"}},
        {"a 499-byte last line without line end", repeat('x', 499), {repeat('x', 499)}},
    };
    Temp_dir dir;
    for (const Lines_case& c : cases) {
        const std::string path = dir.path("Error.txt");
        test::write_file(path, c.bytes);
        const auto lines = read_text_lines(path);
        ASSERT_TRUE(lines.has_value()) << c.what;
        EXPECT_EQ(*lines, c.lines) << c.what;
    }
}

// The editor loads the lines the passes read: their length counts in CP932
// bytes, whatever the file's own bytes take.
TEST(text_lines_test, utf8_lines_stay_utf8_and_count_as_cp932) {
    std::string kana_499;
    for (int i = 0; i < 499; ++i) kana_499 += "ｱ";
    std::string hiragana_249;
    for (int i = 0; i < 249; ++i) hiragana_249 += "あ";
    struct Case {
        const char* what;
        Text_encoding encoding;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the BOM is left out", Text_encoding::utf8_with_bom, "\xEF\xBB\xBF国語\r\n𠮷\n", {"国語", "𠮷"}},
        {"a file that lost its BOM keeps its first bytes",
         Text_encoding::utf8_with_bom,
         "\xEF\xBBx\r\n",
         {"\xEF\xBBx"}},
        {"499 half-width kana in 1497 bytes", Text_encoding::utf8, kana_499 + "\r\nz", {kana_499, "z"}},
        {"499 CP932 bytes of hiragana", Text_encoding::utf8, hiragana_249 + "x\r\nz\r\n", {hiragana_249 + "x", "z"}},
        {"500 CP932 bytes stop the reading", Text_encoding::utf8, "a\n" + hiragana_249 + "あ\r\nz\r\n", {"a"}},
        {"as does a last line of 500", Text_encoding::utf8, "a\n" + hiragana_249 + "あ", {"a"}},
        {"a long line without a line end", Text_encoding::utf8, "a\n" + std::string(5000, 'x'), {"a"}},
        {"the same bytes as Shift-JIS", Text_encoding::shift_jis, kana_499 + "\r\nz", {}},
    };
    Temp_dir dir;
    for (const Case& c : cases) {
        const std::string path = dir.path("score.csv");
        test::write_file(path, c.bytes);
        const auto lines = read_text_lines(path, c.encoding);
        ASSERT_TRUE(lines.has_value()) << c.what;
        EXPECT_EQ(*lines, c.lines) << c.what;
    }
}

TEST(text_lines_test, a_missing_file_gives_nothing) {
    Temp_dir dir;
    EXPECT_FALSE(read_text_lines(dir.path("Error.txt")).has_value());
}

}  // namespace
}  // namespace kotena
