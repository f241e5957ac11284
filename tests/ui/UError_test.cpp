#include <gtest/gtest.h>

#include <cstdio>

#include <QPlainTextEdit>
#include <QPushButton>

#include "current_dir.h"
#include "test_support.h"
#include "ui/UError.h"

namespace kotena {
namespace {

using test::Current_dir;
using test::Temp_dir;

QString memo_text(TForm2& form) { return form.findChild<QPlainTextEdit*>("Memo1")->toPlainText(); }

TEST(UError_test, showing_reads_the_log_of_the_current_folder) {
    Temp_dir dir;
    Current_dir here(dir.root());
    test::write_file("Error.txt", test::sj_lines({"", "scores.csv 12 行目の得点が不適切である。"}) +
                                      "bad\rline\r\n" + std::string(500, 'x') + "\r\nnever shown\r\n");
    TForm2 form;
    form.show();
    EXPECT_EQ(memo_text(form), QStringLiteral("\nscores.csv 12 行目の得点が不適切である。\nbad␍line"));
    EXPECT_TRUE(form.findChild<QPlainTextEdit*>("Memo1")->isReadOnly());
}

TEST(UError_test, a_missing_or_empty_log_shows_an_empty_memo) {
    Temp_dir dir;
    Current_dir here(dir.root());
    TForm2 form;
    form.show();
    EXPECT_TRUE(memo_text(form).isEmpty());
    form.hide();
    test::write_file("Error.txt", "");
    form.show();
    EXPECT_TRUE(memo_text(form).isEmpty());
}

TEST(UError_test, the_log_is_read_again_only_when_the_window_opens_again) {
    Temp_dir dir;
    Current_dir here(dir.root());
    test::write_file("Error.txt", "first\r\n");
    TForm2 form;
    form.show();
    test::write_file("Error.txt", "first\r\nsecond\r\n");
    form.show();  // already visible: brought to the front only
    EXPECT_EQ(memo_text(form), QStringLiteral("first"));

    form.findChild<QPushButton*>("Button1")->click();
    EXPECT_FALSE(form.isVisible());
    form.show();
    EXPECT_EQ(memo_text(form), QStringLiteral("first\nsecond"));

    form.hide();
    std::remove("Error.txt");
    form.show();
    EXPECT_TRUE(memo_text(form).isEmpty());
}

}  // namespace
}  // namespace kotena
