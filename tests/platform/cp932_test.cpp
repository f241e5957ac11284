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

}  // namespace
}  // namespace kotena
