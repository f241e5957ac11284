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

}  // namespace
}  // namespace kotena
