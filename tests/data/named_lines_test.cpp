/*
 * Checks the two steps that lead from a log entry to the text it speaks of. named_line takes the
 * line number, and for an entry about a character also the code point, out of a Shift-JIS entry;
 * named_lines then takes the lines with given numbers from a file's bytes. The numbers have to
 * mean the same line in both, so lines are counted as the passes count them.
 */
#include "data/named_lines.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace kotena {
namespace {

TEST(named_lines_test, an_entry_names_a_line_of_its_own_file_only) {
    struct Case {
        const char* entry;
        int64_t number;          // 0: names no line
        char32_t character = 0;  // 0: none
    };
    // The file name has to match whole and be followed by the exact wording, spaces included.
    // U+D55 has too few digits and U+110000 is above the last code point, U+10FFFF, so both lose
    // the character but keep the line.
    const Case cases[] = {
        {"faulty.csv 3 行目の得点が不適切である。", 3},
        {"faulty.csv 120 行目の組番号が不適切である。", 120},
        {"faulty.csv 51 行目が長すぎる（499バイトまで）。", 51},
        {"faulty.csv 3 行目の文字 U+D55C はシフトJISで表せない。", 3, U'\uD55C'},
        {"faulty.csv 7 行目の文字 U+1F600 はシフトJISで表せない。", 7, U'\U0001F600'},
        // A character entry that is not quite one still names its line.
        {"faulty.csv 3 行目の文字 U+D55 はシフトJISで表せない。", 3},
        {"faulty.csv 3 行目の文字 U+110000 はシフトJISで表せない。", 3},
        {"生徒総数が上限 600 を超えている。", 0},
        {"other.csv 3 行目の得点が不適切である。", 0},
        {"faulty.csv 3行目の得点が不適切である。", 0},
        {"faulty.csv 3 行目を見よ。", 0},
        {"faulty.csv 0 行目の得点が不適切である。", 0},
        {"faulty.csv  行目の得点が不適切である。", 0},
        {"faulty.csv", 0},
        {"faulty.csvx 3 行目の得点が不適切である。", 0},
    };
    for (const Case& c : cases) {
        const auto named = named_line(test::sj(c.entry), "faulty.csv");
        EXPECT_EQ(named ? named->number : 0, c.number) << c.entry;
        EXPECT_EQ(named && named->character ? *named->character : 0, c.character) << c.entry;
    }
    // An empty file name matches nothing, even with an entry that is otherwise sound.
    EXPECT_FALSE(named_line(test::sj(cases[0].entry), ""));
}

TEST(named_lines_test, lines_are_found_as_the_passes_count_them) {
    struct Case {
        const char* note;
        std::string bytes;
        // Whether the bytes reach the end of the file. If not, a last line without a line end may
        // be only part of a line and is left out.
        bool whole;
        Text_encoding encoding;
        std::map<int64_t, std::string> found;  // of lines 1, 2, 4 and 9
    };
    const Case cases[] = {
        {"CR LF and LF, a lone CR kept",
         "a\r\nb\rc\nd\ne\n",
         true,
         Text_encoding::shift_jis,
         {{1, "a"}, {2, "b\rc"}, {4, "e"}}},
        {"a NUL kept",
         std::string("a\0x\nb\n", 7),
         true,
         Text_encoding::shift_jis,
         {{1, std::string("a\0x", 3)}, {2, "b"}}},
        {"a last line without a line end, whole", "a\nb", true, Text_encoding::shift_jis, {{1, "a"}, {2, "b"}}},
        {"a last line without a line end, cut", "a\nb", false, Text_encoding::shift_jis, {{1, "a"}}},
        {"the byte-order mark left out",
         "\xEF\xBB\xBF"
         "a\nb\n",
         true,
         Text_encoding::utf8_with_bom,
         {{1, "a"}, {2, "b"}}},
        {"a mark in a file read as Shift-JIS stays",
         "\xEF\xBB\xBF"
         "a\n",
         true,
         Text_encoding::shift_jis,
         {{1,
           "\xEF\xBB\xBF"
           "a"}}},
        {"nothing", "", true, Text_encoding::shift_jis, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(named_lines(c.bytes, c.whole, c.encoding, {1, 2, 4, 9}), c.found) << c.note;
    EXPECT_TRUE(named_lines("a\n", true, Text_encoding::shift_jis, {}).empty());
}

}  // namespace
}  // namespace kotena
