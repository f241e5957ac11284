/*
 * Checks that class_label writes an integer of any size or sign in full-width digits, without
 * padding.
 */
#include "reports/class_label.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "test_support.h"

namespace kotena {
namespace {

TEST(class_label_test, class_labels_are_full_width_digits_for_every_number) {
    const struct {
        int64_t number;
        const char* utf8;
    } cases[] = {
        {0, "０"},
        {3, "３"},
        {10, "１０"},
        {60, "６０"},
        {61, "６１"},
        {2147483647, "２１４７４８３６４７"},
        {-1, "－１"},
        {-10, "－１０"},
        {std::numeric_limits<int64_t>::min(), "－９２２３３７２０３６８５４７７５８０８"},
    };
    for (const auto& c : cases) EXPECT_EQ(class_label(c.number), test::sj(c.utf8)) << c.number;
}

}  // namespace
}  // namespace kotena
