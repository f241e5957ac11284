/*
 * Checks that spaced_out puts the gap only between two neighbouring double-byte characters,
 * leaving leading spaces, single characters, ASCII words and empty text unchanged.
 */
#include "reports/cell_forms.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace kotena {
namespace {

using test::sj;

TEST(cell_forms_test, a_word_is_spaced_out_between_its_double_byte_characters) {
    const struct {
        const char* word;
        const char* gap;
        const char* spaced;
    } cases[] = {
        {"学級平均点", " ", "学 級 平 均 点"},
        {"学級標準偏差", "　", "学　級　標　準　偏　差"},
        {" 学級平均点", " ", " 学 級 平 均 点"},
        {"点", " ", "点"},
        {"", " ", ""},
        {"No.", " ", "No."},
    };
    for (const auto& c : cases) EXPECT_EQ(spaced_out(sj(c.word), sj(c.gap)), sj(c.spaced)) << c.word;
}

}  // namespace
}  // namespace kotena
