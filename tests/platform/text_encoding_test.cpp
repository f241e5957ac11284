/*
 * Pins down how a file's encoding is judged from its bytes, how one UTF-8 character is decoded,
 * and how a code point is labelled. Detection gets each case as a real file, so characters that
 * straddle two reads are tested too; the decoder gets the bytes directly. Shift-JIS is the answer
 * whenever the bytes do not speak for UTF-8.
 */
#include "platform/text_encoding.h"

#include "test_support.h"

namespace kotena {
namespace {

using namespace std::string_literals;

TEST(text_encoding_test, a_file_is_utf8_after_a_bom_or_when_valid_utf8_with_a_character_of_three_bytes) {
    struct Case {
        const char* what;
        std::string bytes;
        Text_encoding encoding;
    };
    const std::string sjis_subjects = test::sj("#,組,番,氏名,国語");
    // A BOM decides at once. Otherwise the whole file must be well-formed UTF-8 and hold a
    // character of three bytes or more; two-byte forms are no proof, since pairs of half-width
    // katakana look the same. One stray 0x82 after 70000 letters therefore still gives Shift-JIS.
    // The long runs of letters place a character across a read: after 16383 letters the three
    // bytes of あ lie at offsets 16383 to 16385, on both sides of 16384.
    const Case cases[] = {
        {"empty", "", Text_encoding::shift_jis},
        {"ASCII only", "F,KOTENA\r\n$,1,1,x,80\r\n", Text_encoding::shift_jis},
        {"a BOM alone", "\xEF\xBB\xBF", Text_encoding::utf8_with_bom},
        {"a BOM before Shift-JIS bytes", "\xEF\xBB\xBF" + sjis_subjects, Text_encoding::utf8_with_bom},
        {"UTF-8 with LF", "F,KOTENA\n#,組,番,氏名,国語\n", Text_encoding::utf8},
        {"a four-byte character", "$,1,1,𠮷田,80\r\n", Text_encoding::utf8},
        {"Shift-JIS", "F,KOTENA\r\n" + sjis_subjects + "\r\n", Text_encoding::shift_jis},
        // 緕Ａ is E3 8E 82 60 in Shift-JIS, which UTF-8 reads as ㎂`.
        {"Shift-JIS whose name alone would pass as UTF-8", sjis_subjects + "\r\n$,1,1," + test::sj("緕Ａ") + ",80\r\n",
         Text_encoding::shift_jis},
        {"the same name in an otherwise ASCII file", "$,1,1," + test::sj("緕Ａ") + ",80\r\n", Text_encoding::utf8},
        // Half-width katakana pairs that are also two-byte UTF-8: ﾂｱ (±), ﾃｽ (ý).
        {"half-width katakana that pair as two-byte UTF-8", "$,1,1,\xC2\xB1\xC3\xBD,80\r\n", Text_encoding::shift_jis},
        {"two-byte UTF-8 alone", "$,1,1,caf\xC3\xA9,80\n", Text_encoding::shift_jis},
        {"two-byte UTF-8 beside a kana", "%,\xC3\xA9\n$,1,1,あ,80\n", Text_encoding::utf8},
        // 烙 and an ideographic space (E0 80, 81 40) read as an overlong U+0001.
        {"Shift-JIS that UTF-8 would take for an overlong form", "$,1,1,\xE0\x80\x81\x40,80\r\n",
         Text_encoding::shift_jis},
        {"a surrogate alone", "$,1,1,\xED\xA0\x80,80\r\n", Text_encoding::shift_jis},
        {"beyond U+10FFFF alone", "$,1,1,\xF4\x90\x80\x80,80\r\n", Text_encoding::shift_jis},
        {"the last code point", "$,1,1,\xF4\x8F\xBF\xBF,80\r\n", Text_encoding::utf8},
        {"a character cut off by the end", "国語\xE8\xAA", Text_encoding::shift_jis},
        {"an overlong form", "国\xC0\x80", Text_encoding::shift_jis},
        {"a surrogate", "国\xED\xA0\x80", Text_encoding::shift_jis},
        {"beyond U+10FFFF", "国\xF4\x90\x80\x80", Text_encoding::shift_jis},
        {"a character across the first read", std::string(16383, 'a') + "あ", Text_encoding::utf8},
        {"a character across a later read", std::string(65535, 'a') + "あ", Text_encoding::utf8},
        {"a stray byte after the first read", "あ" + std::string(70000, 'a') + "\x82", Text_encoding::shift_jis},
    };
    test::Temp_dir dir;
    for (const Case& c : cases) {
        test::write_file(dir.path("f.csv"), c.bytes);
        EXPECT_EQ(detect_text_encoding(dir.path("f.csv")), c.encoding) << c.what;
    }
    // A missing file gets the same answer as one without proof of UTF-8.
    EXPECT_EQ(detect_text_encoding(dir.path("missing.csv")), Text_encoding::shift_jis);
}

TEST(text_encoding_test, ill_formed_bytes_are_one_replacement_per_maximal_part) {
    struct Case {
        std::string bytes;
        Utf8_char expected;
    };
    // The length says how many bytes one replacement stands for. E3 81 could begin a character, so
    // both bytes go together, and cut_short is set only when the input ends there, not when a
    // comma follows. After E0, ED, F0 and F4 the second byte has a narrower range: F0 80 already
    // fails, so F0 is replaced alone. E0 A0 80 is the lowest three-byte form: 0x20 << 6 = 0x800.
    const Case cases[] = {
        {"a", {U'a', 1, true, false}},
        {"\xC3\xA9", {0xE9, 2, true, false}},
        {"𠮷x", {0x20BB7, 4, true, false}},
        {"\xE3\x81", {0xFFFD, 2, false, true}},
        {"\xE3\x81,", {0xFFFD, 2, false, false}},
        {"\xF0\x80\x80\x80", {0xFFFD, 1, false, false}},
        {"\xE0\x80\x81", {0xFFFD, 1, false, false}},
        {"\xE0\xA0\x80", {0x800, 3, true, false}},
        {"\xED\x9F\xBF", {0xD7FF, 3, true, false}},
        {"\xEE\x80\x80", {0xE000, 3, true, false}},
        {"\xF4\x90\x80\x80", {0xFFFD, 1, false, false}},
        {"\xF5\x80\x80\x80", {0xFFFD, 1, false, false}},
        {"\xED\xA0\x80", {0xFFFD, 1, false, false}},
        {"\xC1\xBF", {0xFFFD, 1, false, false}},
        {"\x82\xA0", {0xFFFD, 1, false, false}},
        {"\xFF", {0xFFFD, 1, false, false}},
    };
    for (const Case& c : cases) {
        const Utf8_char got = decode_utf8(c.bytes);
        EXPECT_EQ(got.code_point, c.expected.code_point) << c.bytes;
        EXPECT_EQ(got.length, c.expected.length) << c.bytes;
        EXPECT_EQ(got.well_formed, c.expected.well_formed) << c.bytes;
        EXPECT_EQ(got.cut_short, c.expected.cut_short) << c.bytes;
    }
}

// Short values are filled up with zeros, E9 to 00E9, and longer ones are not cut: 20BB7 keeps its
// five digits.
TEST(text_encoding_test, code_points_are_labelled_with_at_least_four_digits) {
    EXPECT_EQ(code_point_label(0xE9), "U+00E9");
    EXPECT_EQ(code_point_label(0xFFFD), "U+FFFD");
    EXPECT_EQ(code_point_label(0x20BB7), "U+20BB7");
    EXPECT_EQ(code_point_label(0x10FFFF), "U+10FFFF");
}

}  // namespace
}  // namespace kotena
