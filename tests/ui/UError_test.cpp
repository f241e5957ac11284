/*
 * Drives the log window TForm2 through its widgets and compares the text of "Memo1" with what the
 * files in a private current folder should produce. The window reads "Error.txt" when it opens, so
 * files have to be in place before show(). Where score lines are to be quoted, the score file is
 * recorded first and handed over with setScoreFile(); a test may then change it before the window
 * opens, which must stop the quoting.
 */
#include "ui/UError.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "current_dir.h"
#include "data/score_file.h"
#include "test_support.h"
#include "ui/entry_lines.h"

namespace kotena {
namespace {

using test::Current_dir;
using test::Temp_dir;

QString memo_text(TForm2& form) { return form.findChild<QPlainTextEdit*>("Memo1")->toPlainText(); }

TEST(UError_test, showing_reads_the_log_of_the_current_folder) {
    Temp_dir dir;
    Current_dir here(dir.root());
    test::write_file("Error.txt", test::sj_lines({"", "scores.csv 12 行目の得点が不適切である。"}) + "bad\rline\r\n" +
                                      std::string(500, 'x') + "\r\nshown too\r\n");
    TForm2 form;
    form.show();
    EXPECT_EQ(memo_text(form), QStringLiteral("\nscores.csv 12 行目の得点が不適切である。\nbad␍line\n") +
                                   QString(500, QChar(u'x')) + QStringLiteral("\nshown too"));
    EXPECT_TRUE(form.findChild<QPlainTextEdit*>("Memo1")->isReadOnly());
}

TEST(UError_test, a_missing_or_empty_log_shows_an_empty_memo) {
    Temp_dir dir;
    Current_dir here(dir.root());
    TForm2 form;
    form.show();
    EXPECT_TRUE(memo_text(form).isEmpty());
    // Hidden first because show() on a visible window does not read the log again. The empty file
    // then has to give the same result as the missing one.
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

    // Button1 closes the window, so the next show() counts as an opening and picks up the second
    // entry.
    form.findChild<QPushButton*>("Button1")->click();
    EXPECT_FALSE(form.isVisible());
    form.show();
    EXPECT_EQ(memo_text(form), QStringLiteral("first\nsecond"));

    form.hide();
    // Text from the last opening must not linger: a log that is gone has to clear the memo.
    std::remove("Error.txt");
    form.show();
    EXPECT_TRUE(memo_text(form).isEmpty());
}

// The score file of the cases below; its fifth line holds a tab, and a CR
// that is no line end.
const std::string shift_jis_scores = test::sj_lines(
    {"F,KOTENA", "#,組,番,氏名,国語,数学", "$,1,1,生徒Ａ,180,70", "$,1,2,生徒Ｂ,60", "$,1,3,生徒\tＣ,50,40\r"});
const std::string utf8_scores = "F,KOTENA\r\n#,組,番,氏名,国語\r\n$,1,1,한국,50\r\n";

// The viewer of a score file "faulty.csv" processed a moment ago, in the
// current folder, with the log `entries` (each an empty line and the entry).
QString shown_with(const std::string& score_file, const std::vector<std::string>& entries,
                   const std::function<void()>& after_processing = {}) {
    // The names are relative, so the caller must have set the current folder. The score file is
    // recorded before `after_processing` runs, which places that change between processing and the
    // opening of the window.
    test::write_file("faulty.csv", score_file);
    std::vector<std::string> log;
    for (const std::string& entry : entries) log.insert(log.end(), {"", entry});
    test::write_file("Error.txt", test::sj_lines(log));
    TForm2 form;
    form.setScoreFile(logged_score_file(score_file_at("faulty.csv")));
    if (after_processing) after_processing();
    form.show();
    return memo_text(form);
}

TEST(UError_test, an_entry_that_names_a_line_is_followed_by_that_line) {
    struct Case {
        const char* note;
        // A reference, so it must name a string that outlives the table; the namespace constants
        // do.
        const std::string& score_file;
        std::vector<std::string> entries;
        QString shown;
    };
    // A line is quoted only if the entry has the bare name of the recorded file, a number set off
    // by a space, and a line that exists. The Shift-JIS file has 5 lines, so 9 quotes nothing, and
    // neither does "3行目" without its space. U+D55C adds a row with the character itself ahead of
    // the line.
    const Case cases[] = {
        {"lines of a Shift-JIS file, controls shown",
         shift_jis_scores,
         {"faulty.csv 3 行目の得点が不適切である。", "faulty.csv 5 行目の得点が不適切である。"},
         QStringLiteral("\nfaulty.csv 3 行目の得点が不適切である。\n　3 行目：$,1,1,生徒Ａ,180,70"
                        "\n\nfaulty.csv 5 行目の得点が不適切である。\n　5 行目：$,1,3,生徒␉Ｃ,50,40␍")},
        {"no line named, another file's line, a line past the end",
         shift_jis_scores,
         {"生徒総数が上限 600 を超えている。", "other.csv 3 行目の得点が不適切である。",
          "faulty.csv 9 行目の得点が不適切である。", "faulty.csv 3行目の得点が不適切である。"},
         QStringLiteral("\n生徒総数が上限 600 を超えている。\n\nother.csv 3 行目の得点が不適切である。"
                        "\n\nfaulty.csv 9 行目の得点が不適切である。\n\nfaulty.csv 3行目の得点が不適切である。")},
        {"a character Shift-JIS cannot hold, in a UTF-8 file",
         utf8_scores,
         {"faulty.csv 3 行目の文字 U+D55C はシフトJISで表せない。", "faulty.csv 2 行目の組番号が不適切である。"},
         QStringLiteral(
             "\nfaulty.csv 3 行目の文字 U+D55C はシフトJISで表せない。\n　文字：「한」\n　3 行目：$,1,1,한국,50"
             "\n\nfaulty.csv 2 行目の組番号が不適切である。\n　2 行目：#,組,番,氏名,国語")},
    };
    for (const Case& c : cases) {
        Temp_dir dir;
        Current_dir here(dir.root());
        EXPECT_EQ(shown_with(c.score_file, c.entries).toStdString(), c.shown.toStdString()) << c.note;
        // The log is only read.
        std::vector<std::string> log;
        for (const std::string& entry : c.entries) log.insert(log.end(), {"", entry});
        EXPECT_TRUE(test::same_bytes(test::sj_lines(log), test::read_file("Error.txt"))) << c.note;
    }
}

TEST(UError_test, a_score_file_gone_or_changed_since_processing_shows_no_lines) {
    const std::vector<std::string> entries = {"faulty.csv 3 行目の得点が不適切である。"};
    const QString bare = QStringLiteral("\nfaulty.csv 3 行目の得点が不適切である。");
    const struct {
        const char* note;
        std::function<void()> change;
    } cases[] = {
        {"removed", [] { std::remove("faulty.csv"); }},
        {"saved anew under its name",
         [] {
             // The new file has the same bytes as the old one, so equal content alone must not be
             // enough to quote from it.
             test::write_file("new.csv", shift_jis_scores);
             std::filesystem::rename("new.csv", "faulty.csv");
         }},
        {"written over in place, same size",
         [] {
             std::string edited = shift_jis_scores;
             // Turns 180 into 080, which leaves the size as it was.
             edited[edited.find("180")] = '0';
             test::write_file("faulty.csv", edited);
             // Two writes in quick succession could carry the same time, so the time is moved on
             // by a second to make the edit visible.
             std::filesystem::last_write_time("faulty.csv",
                                              std::filesystem::last_write_time("faulty.csv") + std::chrono::seconds(1));
         }},
    };
    for (const auto& c : cases) {
        Temp_dir dir;
        Current_dir here(dir.root());
        EXPECT_EQ(shown_with(shift_jis_scores, entries, c.change).toStdString(), bare.toStdString()) << c.note;
    }
    // Nothing changed: the line is shown.
    Temp_dir dir;
    Current_dir here(dir.root());
    // Without this check the cases above would pass even if no line were ever quoted.
    EXPECT_NE(shown_with(shift_jis_scores, entries).toStdString(), bare.toStdString());
}

TEST(UError_test, a_long_line_is_shortened_to_one_row_of_the_viewer) {
    Temp_dir dir;
    Current_dir here(dir.root());
    std::string row = "$,1,1,生徒Ａ";
    // Adds 25 × 4 = 100 characters, which makes the row wider than the memo.
    for (int i = 0; i < 25; ++i) row += ",100";
    test::write_file("faulty.csv", test::sj_lines({"F,KOTENA", "#,組,番,氏名,国語", row}));
    test::write_file("Error.txt", test::sj_lines({"", "faulty.csv 3 行目の得点が不適切である。"}));
    TForm2 form;
    form.setScoreFile(logged_score_file(score_file_at("faulty.csv")));
    form.show();
    auto* memo = form.findChild<QPlainTextEdit*>("Memo1");
    // Block 0 is the empty line before the entry, block 1 the entry and block 2 the quoted line.
    const QTextBlock shown = memo->document()->findBlockByNumber(2);
    const QString text = shown.text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("　3 行目：$,1,1,生徒Ａ,100,100,"))) << text.toStdString();
    // U+2026 is the ellipsis at the cut. The single layout line below shows that the shortened
    // text no longer wraps.
    EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
    EXPECT_EQ(shown.layout()->lineCount(), 1);
}

}  // namespace
}  // namespace kotena
