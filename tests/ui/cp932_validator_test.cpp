/*
 * Puts a validator limited to 9 bytes through typed and pasted changes. Each case first validates
 * the old text and then the changed one, and checks the verdict, the text and cursor left behind
 * and which of the two signals was sent.
 */
#include "ui/cp932_validator.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace kotena {
namespace {

// A change to a box of 9 bytes: the text it held, and the text and cursor
// after typing or pasting.
TEST(cp932_validator_test, keeps_of_a_change_what_fits_and_says_why) {
    using State = QValidator::State;
    struct Case {
        const char* note;
        QString before;
        QString changed;
        int cursor;
        State state;
        QString kept;  // the text when not refused
        int kept_cursor;
        bool too_long;
        bool unencodable;
    };
    // Full-width characters take two CP932 bytes, ASCII and half-width katakana one, so "１２３４a"
    // fills the 9 bytes exactly. In the paste at the start, 年 takes 2 of them; the 7 left hold
    // three digits, and the cursor ends at 3. In the paste over a selection, the outer digits take
    // 4, leaving room for ABCDE and the cursor at 1 + 5 = 6.
    const Case cases[] = {
        {"fits", QStringLiteral("１２３"), QStringLiteral("１２３４a"), 5, State::Acceptable,
         QStringLiteral("１２３４a"), 5, false, false},
        {"a typed character past the limit",
         QStringLiteral("１２３４"),
         QStringLiteral("１２３４５"),
         5,
         State::Invalid,
         {},
         0,
         true,
         false},
        {"a half-width character still fits", QStringLiteral("１２３４"), QStringLiteral("１２３４ｱ"), 5,
         State::Acceptable, QStringLiteral("１２３４ｱ"), 5, false, false},
        {"pasted at the start", QStringLiteral("年"), QStringLiteral("１２３４５年"), 5, State::Acceptable,
         QStringLiteral("１２３年"), 3, true, false},
        {"pasted over a selection", QStringLiteral("１２３４"), QStringLiteral("１ABCDEFG４"), 8, State::Acceptable,
         QStringLiteral("１ABCDE４"), 6, true, false},
        {"pasted where nothing fits",
         QStringLiteral("１２３４a"),
         QStringLiteral("１２ab３４a"),
         4,
         State::Invalid,
         {},
         0,
         true,
         false},
        {"no CP932 form", QStringLiteral("a"), QStringLiteral("a한"), 2, State::Invalid, {}, 0, false, true},
    };
    for (const Case& c : cases) {
        Cp932_validator validator(9, nullptr);
        QString before = c.before;
        int at = static_cast<int>(before.size());
        // This call gives the validator the text to compare the change with. The spies are
        // attached after it, so they count only the signals of the change itself.
        ASSERT_EQ(validator.validate(before, at), State::Acceptable) << c.note;
        QSignalSpy too_long(&validator, &Cp932_validator::too_long);
        QSignalSpy unencodable(&validator, &Cp932_validator::unencodable);
        // validate may shorten the text and move the cursor in place, so it works on copies.
        QString text = c.changed;
        int cursor = c.cursor;
        EXPECT_EQ(validator.validate(text, cursor), c.state) << c.note;
        if (c.state == State::Acceptable) {
            EXPECT_EQ(text, c.kept) << c.note;
            EXPECT_EQ(cursor, c.kept_cursor) << c.note;
        }
        EXPECT_EQ(too_long.count(), c.too_long ? 1 : 0) << c.note;
        EXPECT_EQ(unencodable.count(), c.unencodable ? 1 : 0) << c.note;
    }
}

}  // namespace
}  // namespace kotena
