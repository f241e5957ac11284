/*
 * Checks how a file's bytes are split into lines: line ends are cut off, a final 0x1A is reported
 * in end_mark, and other bytes stay in the text. The first test compares lines and end mark for
 * awkward bytes; the second passes an encoding along and looks at the BOM. A missing file gives no
 * value, while an empty file gives a value without lines.
 */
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
    bool end_mark = false;
};

std::string repeat(char c, size_t n) { return std::string(n, c); }

// Every byte the editor does not show as a line's text would be lost when it
// saves the file.
TEST(text_lines_test, every_byte_is_a_line_or_a_line_end) {
    using namespace std::string_literals;
    // A line ends at LF, which takes one CR before it along, so CR CR LF leaves a CR in the line.
    // Of two final 0x1A bytes only the last is the mark. The s suffix keeps what follows a NUL,
    // where a plain literal would be cut off. \x1A stands in a literal apart from the c after it,
    // because c would be read as another hex digit.
    const std::vector<Lines_case> cases = {
        {"empty file", "", {}},
        {"CR LF line ends", "a,b\r\nc\r\n", {"a,b", "c"}},
        {"LF line ends", "a\nb\n", {"a", "b"}},
        {"last line without line end", "a\r\nb", {"a", "b"}},
        {"empty lines stay", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"a lone CR stays in the line", "a\rb\r\nc\r", {"a\rb", "c\r"}},
        {"only the CR right before LF is a line end", "a\r\r\n", {"a\r"}},
        {"0x1A inside the file is text",
         "a\r\nb\x1A"
         "c\r\nd\r\n",
         {"a",
          "b\x1A"
          "c",
          "d"}},
        {"0x1A alone on a line", "a\r\n\x1A\r\nb\r\n", {"a", "\x1A", "b"}},
        {"0x1A as the last byte marks the end", "a\r\nb\r\n\x1A", {"a", "b"}, true},
        {"and after a last line without line end", "a\r\nb\x1A", {"a", "b"}, true},
        {"only the last of two", "a\x1A\x1A", {"a\x1A"}, true},
        {"NUL bytes are kept", "a\0b\r\n"s, {"a\0b"s}},
        {"Shift-JIS bytes are kept", "\x83\x52\x83\x65\x83\x69\r\n", {"\x83\x52\x83\x65\x83\x69"}},
        {"a line of 500 bytes and the lines after it",
         "a\r\n" + repeat('x', 500) + "\r\nz\r\n",
         {"a", repeat('x', 500), "z"}},
        {"a line far beyond any buffer", repeat('y', 200000) + "\nz", {repeat('y', 200000), "z"}},
    };
    Temp_dir dir;
    for (const Lines_case& c : cases) {
        const std::string path = dir.path("Error.txt");
        test::write_file(path, c.bytes);
        const auto text = read_text_lines(path);
        // Stops the test on an empty result, which the next lines would dereference.
        ASSERT_TRUE(text.has_value()) << c.what;
        EXPECT_EQ(text->lines, c.lines) << c.what;
        EXPECT_EQ(text->end_mark, c.end_mark) << c.what;
    }
}

TEST(text_lines_test, utf8_lines_stay_utf8_without_the_bom) {
    struct Case {
        const char* what;
        Text_encoding encoding;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // Each あ is three bytes in UTF-8 and two in CP932, so this line has 1500 bytes here and 1000
    // there.
    std::string hiragana_500;
    for (int i = 0; i < 500; ++i) hiragana_500 += "あ";
    // The BOM is dropped only when the encoding passed in says there is one and all three bytes
    // are present: EF BB followed by x stays as text.
    const Case cases[] = {
        {"the BOM is left out", Text_encoding::utf8_with_bom, "\xEF\xBB\xBF国語\r\n𠮷\n", {"国語", "𠮷"}},
        {"a file that lost its BOM keeps its first bytes",
         Text_encoding::utf8_with_bom,
         "\xEF\xBBx\r\n",
         {"\xEF\xBBx"}},
        {"a BOM of a file read as Shift-JIS is text",
         Text_encoding::shift_jis,
         "\xEF\xBB\xBF"
         "a\n",
         {"\xEF\xBB\xBF"
          "a"}},
        {"1000 CP932 bytes of hiragana",
         Text_encoding::utf8,
         "a\n" + hiragana_500 + "\r\nz\r\n",
         {"a", hiragana_500, "z"}},
    };
    Temp_dir dir;
    for (const Case& c : cases) {
        const std::string path = dir.path("score.csv");
        test::write_file(path, c.bytes);
        const auto text = read_text_lines(path, c.encoding);
        ASSERT_TRUE(text.has_value()) << c.what;
        EXPECT_EQ(text->lines, c.lines) << c.what;
    }
}

TEST(text_lines_test, a_missing_file_gives_nothing) {
    Temp_dir dir;
    EXPECT_FALSE(read_text_lines(dir.path("Error.txt")).has_value());
}

}  // namespace
}  // namespace kotena
