#include "platform/cp932.h"

#include "test_support.h"

namespace kotena {
namespace {

TEST(cp932_test, converts_both_ways_and_refuses_what_has_no_form) {
    EXPECT_EQ(utf8_to_cp932("１組"), std::optional<std::string>("\x82\x50\x91\x67"));
    EXPECT_EQ(utf8_to_cp932("～－"), std::optional<std::string>("\x81\x60\x81\x7C"));  // CP932's own mapping
    EXPECT_EQ(utf8_to_cp932("abc"), std::optional<std::string>("abc"));
    EXPECT_FALSE(utf8_to_cp932("한").has_value());
    EXPECT_FALSE(utf8_to_cp932("\xFF").has_value());
    EXPECT_EQ(cp932_to_utf8("\x82\x50\x91\x67"), "１組");
    // A lone lead byte or an undefined byte shows as a replacement, never lost silently.
    EXPECT_EQ(cp932_to_utf8("a\x82"), "a\xEF\xBF\xBD");
    EXPECT_EQ(cp932_to_utf8(std::string("x\xA0y", 3)), "x\xEF\xBF\xBDy");
    EXPECT_EQ(SJ("学年"), std::string("\x8A\x77\x94\x4E"));
}

// The converters are opened once and kept: a conversion that stops on a bad
// byte, or in the middle of a double-byte character, must not leave a state
// behind for the next one.
TEST(cp932_test, a_failed_conversion_leaves_the_next_one_whole) {
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(utf8_to_cp932("\xE3\x81").has_value());  // cut inside a character
        EXPECT_EQ(utf8_to_cp932("組"), std::optional<std::string>("\x91\x67"));
        EXPECT_FALSE(utf8_to_cp932("x한").has_value());
        EXPECT_EQ(utf8_to_cp932("１"), std::optional<std::string>("\x82\x50"));
        EXPECT_EQ(cp932_to_utf8("\x82"), "\xEF\xBF\xBD");  // a lead byte without its trail byte
        EXPECT_EQ(cp932_to_utf8("\x50\x91\x67"), "P組");
    }
}

// One encoder for many lines, as for the lines of one file.
TEST(cp932_test, lines_without_a_cp932_form_get_a_stand_in_and_a_list_of_what_it_replaced) {
    struct Case {
        const char* what;
        std::string utf8;
        size_t limit;
        bool fits;
        std::string cp932;
        std::vector<std::pair<char32_t, size_t>> unencodable;
    };
    const std::string geta = test::sj("〓");
    const Case cases[] = {
        {"kanji", "$,1,1,国語", 499, true, test::sj("$,1,1,国語"), {}},
        {"half-width kana", "ｶﾞ", 499, true, "\xB6\xDE", {}},
        {"a four-byte character", "𠮷田", 499, true, geta + test::sj("田"), {{0x20BB7, 0}}},
        {"two in one line", "a😀b\xEF\xBB\xBF", 499, true, "a" + geta + "b" + geta, {{0x1F600, 1}, {0xFEFF, 4}}},
        {"an accented letter", "é,x", 499, true, geta + ",x", {{0xE9, 0}}},
        {"a stray byte",
         "a\xFF"
         "b",
         499,
         true,
         "a" + geta + "b",
         {{0xFFFD, 1}}},
        {"a character cut off", "a\xE3\x81", 499, true, "a" + geta, {{0xFFFD, 1}}},
        {"499 bytes", std::string(499, 'x'), 499, true, std::string(499, 'x'), {}},
        {"500 bytes", std::string(500, 'x'), 499, false, "", {}},
        {"two-byte characters up to 500 bytes", std::string(498, 'x') + "あ", 499, false, "", {}},
        {"ASCII after them up to 499 bytes",
         "あ" + std::string(497, 'x'),
         499,
         true,
         test::sj("あ") + std::string(497, 'x'),
         {}},
        {"ASCII after them up to 500 bytes", "あ" + std::string(498, 'x'), 499, false, "", {}},
        {"a stand-in beyond the limit", std::string(498, 'x') + "😀", 499, false, "", {}},
        {"499 half-width kana from 1497 bytes",
         [] {
             std::string s;
             for (int i = 0; i < 499; ++i) s += "ｱ";
             return s;
         }(),
         499,
         true,
         std::string(499, '\xB1'),
         {}},
    };
    Cp932_encoder encoder;
    std::string out = "left from before";
    std::vector<Unencodable> unencodable = {{0x1F600, 3}};
    for (const Case& c : cases) {
        ASSERT_EQ(encoder.encode(c.utf8, c.limit, out, unencodable), c.fits) << c.what;
        if (!c.fits) continue;
        EXPECT_EQ(out, c.cp932) << c.what;
        std::vector<std::pair<char32_t, size_t>> got;
        for (const Unencodable& u : unencodable) got.emplace_back(u.code_point, u.offset);
        EXPECT_EQ(got, c.unencodable) << c.what;
    }
}

}  // namespace
}  // namespace kotena
