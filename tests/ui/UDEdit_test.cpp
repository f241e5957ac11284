/*
 * Drives the editor window TForm3 through its own buttons, keys and mouse, then checks the saved
 * bytes, the boxes shown and the buttons left enabled. The Editor fixture queues the answer to a
 * dialog before the click that opens it, so the real form runs with nobody at the screen. Files
 * are loaded from source/ and mostly saved beside it, in a temporary folder of the test's own. A
 * successful save turns 入力 and 保存 off, so a test that goes on to load again calls
 * enableInputAndSave first.
 */
#include "ui/UDEdit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <cerrno>
#include <filesystem>
#include <functional>

#include "current_dir.h"
#include "scripted_dialogs.h"
#include "test_support.h"
#include "ui/ui_text.h"

namespace kotena {
namespace {

using namespace std::string_literals;
using test::Current_dir;
using test::Scripted_dialogs;
using test::Temp_dir;
using Icon = Scripted_dialogs::Icon;

QString q(const std::string& path) { return QString::fromStdString(path); }

// Qt separates the filters of a file dialog with ;; and starts with the first when none is
// selected, so their order matters as well as their wording.
const QString all_filters = QStringLiteral("コテナデータ(*.prn);;CSV ファイル(*.csv);;すべてのファイル(*)");
const QString saved_text =
    QStringLiteral("保存しました。ファイル → 開く で開き直してから、データ処理を行ってください。");
const QString discard_question = QStringLiteral("変更が保存されていない。破棄して戻りますか？");

// The system's file operations, but for a flush to disk that fails when
// told to, as on a failing disk or file server.
class Failing_flush : public File_ops {
public:
    // Looked up at each flush, so a test can switch the failure on and off between two saves of
    // the same form.
    bool fail_fsync = false;
    int fsync(int fd) override {
        if (!fail_fsync) return File_ops::fsync(fd);
        // The reason in the error box is expected to follow from this code: EIO reads 入出力エラーが起きた.
        errno = EIO;
        return -1;
    }
};

// The editor as the main window keeps it: created once, shown (modal in the
// program, plain show() here so nothing blocks).
class Editor : public ::testing::Test {
protected:
    // source/ keeps loaded files apart from saved ones, so a test can count what a save leaves in
    // the root folder.
    Editor() : here_(dir.root()), form(dialogs, file_ops) {
        std::filesystem::create_directory(dir.path("source"));
        form.show();
    }

    // Widgets are found by object name; BitBtn1 to BitBtn3 are 入力, 保存 and 戻る. If a name changes in
    // the form, findChild returns null and the test crashes at its next use instead of failing a
    // check.
    QPushButton* input() { return form.findChild<QPushButton*>("BitBtn1"); }
    QPushButton* save() { return form.findChild<QPushButton*>("BitBtn2"); }
    QPushButton* back() { return form.findChild<QPushButton*>("BitBtn3"); }
    QPlainTextEdit* text() { return form.findChild<QPlainTextEdit*>("RichEdit1"); }
    QLineEdit* line_box() { return form.findChild<QLineEdit*>("Edit1"); }
    QLineEdit* column_box() { return form.findChild<QLineEdit*>("Edit2"); }

    // Writes `bytes` as source/<name> and loads it through 入力.
    void load(const std::string& name, const std::string& bytes) {
        test::write_file(dir.path("source/" + name), bytes);
        // The answer must be there before the click, which does not return until the load is over.
        // click() does nothing on a disabled button, so 入力 has to be enabled or the answer stays
        // in the queue.
        dialogs.open_answers.push_back(q(dir.path("source/" + name)));
        input()->click();
    }
    // An empty path stands for a cancelled dialog. When the form refuses to save before asking for
    // a name, the answer is left unused.
    void save_as(const std::string& path) {
        dialogs.save_answers.push_back(q(path));
        save()->click();
    }
    // Replaces the text of line `number` (from 1) as typing would.
    void retype_line(int number, const QString& line) {
        // The selection runs from the start of the block to its end without the line break, so the
        // neighbouring lines stay as they were. An edit through a cursor also marks the document
        // as modified and can be undone.
        QTextCursor cursor(text()->document()->findBlockByNumber(number - 1));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(line);
    }

    // The order matters: members are built from top to bottom and destroyed in reverse. The folder
    // exists before here_ uses it, and the dialogs and file operations outlive the form that works
    // with them.
    Temp_dir dir;
    Current_dir here_;
    Scripted_dialogs dialogs;
    Failing_flush file_ops;
    TForm3 form;
};

// Lines CP932 can hold, lines it holds twice (NEC and IBM forms of one
// character), and bytes it cannot decode at all.
std::string awkward_score_file() {
    // Adjacent literals are joined before the s suffix applies, so all from the second-form line
    // to the empty line is one std::string with a known length. As a plain char pointer it would
    // end at the \0.
    return "F,KOTENA\r\n" + test::sj("%,第１回実力試験のデータ") + "\r\n" +
           "%,\xED\x40\x87\x90\xFA\x40\r\n"  // 纊 ≒ ⅰ in their second forms
           "%,bad \x81\x7F, \xA0, \xFD, \x82\r\n"
           "#,\t,spaces  ,cr\rinside\r\n"
           "nul\0byte\r\n"s
           "\r\n" +
           "$,1,1," + test::sj("生徒Ａ") + ",80,150\r\n";
}

// The displayed text alone cannot rebuild this file: the first check shows that second forms do
// not convert back to their own bytes, the next that undecodable bytes show as U+FFFD. A match at
// the end therefore means that untouched lines kept the bytes they were loaded with.
TEST_F(Editor, a_loaded_file_is_saved_back_byte_for_byte) {
    const std::string original = awkward_score_file();
    // The fixture must hold both kinds of trouble to show anything.
    EXPECT_NE(line_from_display(line_to_display("\xED\x40\x87\x90\xFA\x40")),
              std::optional<std::string>("\xED\x40\x87\x90\xFA\x40"));
    EXPECT_TRUE(line_to_display("\x81\x7F").contains(QChar(0xFFFD)));

    load("scores.prn", original);
    ASSERT_EQ(dialogs.dialogs_shown.size(), 1u);
    EXPECT_EQ(dialogs.dialogs_shown[0].filter, all_filters);
    EXPECT_TRUE(dialogs.dialogs_shown[0].preset_name.isEmpty());
    // A load is expected to make the chosen file's folder the current one. The tests pass full
    // paths, which do not depend on it.
    EXPECT_EQ(Current_dir::now(), dir.path("source"));
    // Eight lines: the CR inside "cr\rinside" does not split its line, the empty line counts, and
    // the closing CR LF adds no ninth.
    EXPECT_EQ(text()->document()->blockCount(), 8);
    EXPECT_EQ(text()->document()->findBlockByNumber(1).text(), QStringLiteral("%,第１回実力試験のデータ"));
    EXPECT_TRUE(save()->isEnabled());

    // A spy records signals from its construction on, so it has to stand before the save.
    QSignalSpy saved(&form, &TForm3::saved);
    save_as(dir.path("fixed.csv"));
    ASSERT_EQ(dialogs.dialogs_shown.size(), 2u);
    const File_dialog_options& options = dialogs.dialogs_shown[1];
    EXPECT_EQ(options.filter, QStringLiteral("コテナデータ(*.csv)"));
    // The loaded name is proposed with its own .prn, although the filter and the default suffix of
    // this dialog are csv.
    EXPECT_EQ(options.preset_name, QStringLiteral("scores.prn"));
    EXPECT_EQ(options.default_suffix, QStringLiteral("csv"));
    EXPECT_TRUE(options.confirm_overwrite);
    EXPECT_TRUE(test::same_bytes(original, test::read_file(dir.path("fixed.csv"))));
    EXPECT_EQ(saved.count(), 1);
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_FALSE(save()->isEnabled());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("保存"));
    EXPECT_EQ(dialogs.boxes[0].text, saved_text);
    EXPECT_EQ(dialogs.boxes[0].icon, Icon::information);
}

TEST_F(Editor, edited_lines_are_saved_as_cp932_and_untouched_lines_keep_their_bytes) {
    load("scores.prn", awkward_score_file());
    retype_line(2, QStringLiteral("%,第２回実力試験"));
    // A new line after the undecodable one, as pressing Enter at its end makes.
    QTextCursor cursor(text()->document()->findBlockByNumber(3));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("$,1,2,生徒Ｂ,70,140"));

    save_as(dir.path("fixed.csv"));
    const std::string expected = "F,KOTENA\r\n" + test::sj("%,第２回実力試験") + "\r\n" +
                                 "%,\xED\x40\x87\x90\xFA\x40\r\n"
                                 "%,bad \x81\x7F, \xA0, \xFD, \x82\r\n" +
                                 test::sj("$,1,2,生徒Ｂ,70,140") + "\r\n" +
                                 "#,\t,spaces  ,cr\rinside\r\n"
                                 "nul\0byte\r\n"s
                                 "\r\n" +
                                 "$,1,1," + test::sj("生徒Ａ") + ",80,150\r\n";
    EXPECT_TRUE(test::same_bytes(expected, test::read_file(dir.path("fixed.csv"))));
}

TEST_F(Editor, an_edited_line_that_cp932_cannot_hold_is_reported_before_saving) {
    load("scores.prn", awkward_score_file());
    // One added letter makes the undecodable line an edited one. Its old bytes no longer match the
    // text, and the U+FFFD signs in that text have no CP932 form, so the save must be refused.
    retype_line(4, text()->document()->findBlockByNumber(3).text() + QStringLiteral("x"));
    retype_line(8, QStringLiteral("$,1,1,生徒😀,80,150"));
    QSignalSpy saved(&form, &TForm3::saved);
    save_as(dir.path("fixed.csv"));

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("保存エラー"));
    // Every line at fault is listed in one box, numbered from 1 as in the editor's line box.
    EXPECT_EQ(dialogs.boxes[0].text,
              QStringLiteral("次の行に Shift-JIS で書けない文字があるので、保存しなかった。\n4、8 行目"));
    EXPECT_EQ(dialogs.boxes[0].icon, Icon::warning);
    EXPECT_EQ(dialogs.dialogs_shown.size(), 1u);  // no save dialog
    EXPECT_FALSE(test::file_exists(dir.path("fixed.csv")));
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_TRUE(save()->isEnabled());
}

// As Excel saves it: a BOM, CR LF, and here also a character CP932 cannot
// hold, a CR inside a line and a byte that is no UTF-8.
TEST_F(Editor, a_utf8_file_comes_back_utf8_different_only_in_the_edited_line) {
    // The BOM has a literal of its own because a hex escape takes all hex digits that follow:
    // written together, \xBF would swallow the F of F,KOTENA.
    const std::string original =
        "\xEF\xBB\xBF"
        "F,KOTENA\r\n#,組,番,氏名,国語\r\n$,1,1,𠮷田,80\r\n"
        "$,1,2,cr\rinside \xFF,70\r\n";
    load("scores.csv", original);
    // Four lines, as the CR inside the last does not end it. The check after this one also shows
    // that the BOM is kept out of the first line's text.
    ASSERT_EQ(text()->document()->blockCount(), 4);
    EXPECT_EQ(text()->document()->findBlockByNumber(0).text(), QStringLiteral("F,KOTENA"));
    EXPECT_EQ(text()->document()->findBlockByNumber(2).text(), QStringLiteral("$,1,1,𠮷田,80"));
    // CP932 cannot hold 😀, and the test above has a save refused for it. Here the file was loaded
    // as UTF-8, so it must go through.
    retype_line(3, QStringLiteral("$,1,1,吉田😀,80"));
    save_as(dir.path("fixed.csv"));

    // No complaint about Shift-JIS: only the box that says the file was saved.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("保存"));
    const std::string expected =
        "\xEF\xBB\xBF"
        "F,KOTENA\r\n#,組,番,氏名,国語\r\n$,1,1,吉田😀,80\r\n"
        "$,1,2,cr\rinside \xFF,70\r\n";
    EXPECT_TRUE(test::same_bytes(expected, test::read_file(dir.path("fixed.csv"))));
}

// A line added at the end shows the encoding each text is saved in; line ends
// are CR LF whatever the file had.
TEST_F(Editor, a_text_is_saved_in_the_encoding_it_was_loaded_in_and_a_new_one_in_shift_jis) {
    struct Case {
        const char* what;
        std::string loaded;
        std::string saved;
    };
    // Plain ASCII is valid in both encodings and counts as Shift-JIS, so the added 生徒 is expected
    // in CP932 there. The two LF files show that loaded line ends are not kept.
    const Case cases[] = {
        {"UTF-8 with a BOM", "\xEF\xBB\xBF%,𠮷\r\n", "\xEF\xBB\xBF%,𠮷\r\n%,生徒\r\n"},
        {"UTF-8 with LF", "%,𠮷\n", "%,𠮷\r\n%,生徒\r\n"},
        {"Shift-JIS", test::sj_lines({"%,吉"}), test::sj_lines({"%,吉", "%,生徒"})},
        {"ASCII", "%,x\n", test::sj_lines({"%,x", "%,生徒"})},
    };
    for (const Case& c : cases) {
        // The save of the round before turned both buttons off; without this the next load and
        // save would do nothing.
        form.enableInputAndSave();
        load("scores.csv", c.loaded);
        QTextCursor cursor(text()->document()->lastBlock());
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("%,生徒"));
        save_as(dir.path("fixed.csv"));
        EXPECT_TRUE(test::same_bytes(c.saved, test::read_file(dir.path("fixed.csv")))) << c.what;
    }

    // 戻る leaves no text, so what is typed after it is new.
    form.enableInputAndSave();
    // Loaded as UTF-8 with a BOM, so that an encoding left over after 戻る would show in the bytes
    // of new.csv.
    load("scores.csv", "\xEF\xBB\xBF%,𠮷\r\n");
    back()->click();
    form.show();
    form.enableInputAndSave();
    text()->setPlainText(QStringLiteral("%,生徒"));
    save_as(dir.path("new.csv"));
    EXPECT_TRUE(test::same_bytes(test::sj_lines({"%,生徒"}), test::read_file(dir.path("new.csv"))));
}

TEST_F(Editor, a_save_name_without_extension_gets_csv) {
    load("scores.prn", "F,KOTENA\r\n");
    save_as(dir.path("fixed"));
    EXPECT_EQ(test::read_file(dir.path("fixed.csv")), "F,KOTENA\r\n");
    // Adding the suffix must not leave a second file under the bare name.
    EXPECT_FALSE(test::file_exists(dir.path("fixed")));
}

TEST_F(Editor, a_cancelled_or_failed_save_changes_nothing) {
    load("scores.prn", "F,KOTENA\r\n");
    QSignalSpy saved(&form, &TForm3::saved);
    save_as("");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_TRUE(save()->isEnabled());

    // Why the file could not be made, in Japanese.
    const struct {
        // The first path lies in a folder that does not exist; the second uses the file just
        // loaded as if it were a folder.
        std::string path;
        QString reason;
    } failures[] = {
        {dir.path("missing/fixed.csv"), QStringLiteral("ファイルまたはフォルダーが見つからない")},
        {dir.path("source/scores.prn/fixed.csv"), QStringLiteral("フォルダーではなくファイルである")},
    };
    for (const auto& failure : failures) {
        // Emptied each round, so that boxes[0] is the complaint about this path and not the one
        // before.
        dialogs.boxes.clear();
        save_as(failure.path);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("保存エラー"));
        EXPECT_EQ(dialogs.boxes[0].icon, Icon::warning);
        EXPECT_EQ(dialogs.boxes[0].text,
                  QStringLiteral("ファイル「%1」を作成できない。\n%2").arg(q(failure.path), failure.reason));
        EXPECT_EQ(saved.count(), 0);
        EXPECT_TRUE(input()->isEnabled());
        EXPECT_TRUE(save()->isEnabled());
        // Text and buttons must outlast the failure, so that the user can save again under another
        // name.
        EXPECT_EQ(text()->toPlainText(), QStringLiteral("F,KOTENA"));
    }
}

// The score file is the teacher's own work: a file that did not reach the
// disk must not replace the old one, nor be announced as saved.
TEST_F(Editor, a_failed_flush_to_disk_keeps_the_old_file_and_says_so) {
    const std::string old_file = "F,KOTENA\r\n$,1,1,A,80\r\n";
    test::write_file(dir.path("fixed.csv"), old_file);
    // The loaded text equals the file already at the target, and one score is then changed from 80
    // to 90, so the content of fixed.csv tells which version is on disk.
    load("scores.prn", old_file);
    retype_line(2, QStringLiteral("$,1,1,A,90"));
    QSignalSpy saved(&form, &TForm3::saved);
    file_ops.fail_fsync = true;
    save_as(dir.path("fixed.csv"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("保存エラー"));
    EXPECT_EQ(dialogs.boxes[0].icon, Icon::warning);
    EXPECT_EQ(dialogs.boxes[0].text,
              QStringLiteral("ファイル「%1」を作成できない。\n入出力エラーが起きた").arg(q(dir.path("fixed.csv"))));
    EXPECT_EQ(test::read_file(dir.path("fixed.csv")), old_file);
    // A temporary file left beside the target would make this 3.
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.root())) entries += entry.exists();
    EXPECT_EQ(entries, 2u) << "only source/ and fixed.csv, no temporary file";
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_EQ(text()->toPlainText(), QStringLiteral("F,KOTENA\n$,1,1,A,90"));
    EXPECT_TRUE(text()->document()->isModified()) << "the correction is still unsaved";

    // Once the disk is sound again, the same save goes through.
    file_ops.fail_fsync = false;
    save_as(dir.path("fixed.csv"));
    EXPECT_EQ(test::read_file(dir.path("fixed.csv")), "F,KOTENA\r\n$,1,1,A,90\r\n");
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].text, saved_text);
    // The spy has watched both saves, so a count of 1 means that the failed one announced nothing.
    EXPECT_EQ(saved.count(), 1);
}

TEST_F(Editor, cancelled_or_failed_loads_leave_an_empty_editor) {
    // Fresh: nothing loaded yet, 保存 stays off whatever happens.
    dialogs.open_answers.push_back(QString());
    input()->click();
    EXPECT_TRUE(text()->toPlainText().isEmpty());
    EXPECT_FALSE(save()->isEnabled());
    // This file was never written, as if it had been deleted between choosing and opening.
    dialogs.open_answers.push_back(q(dir.path("source/vanished.prn")));
    input()->click();
    EXPECT_TRUE(text()->toPlainText().isEmpty());
    EXPECT_FALSE(save()->isEnabled());

    // After a load, a cancelled one empties the text and forgets the name.
    load("scores.prn", "F,KOTENA\r\n");
    dialogs.open_answers.push_back(QString());
    input()->click();
    EXPECT_TRUE(text()->toPlainText().isEmpty());
    // The load before turned 保存 on and the cancelled one leaves it on, unlike on the fresh form
    // above.
    EXPECT_TRUE(save()->isEnabled());
    save_as(dir.path("empty.csv"));
    EXPECT_TRUE(dialogs.dialogs_shown.back().preset_name.isEmpty());
    // A Qt text document has one block even when empty, but it must be saved as no bytes at all,
    // not as a lone CR LF.
    EXPECT_EQ(test::read_file(dir.path("empty.csv")), "");
}

TEST_F(Editor, a_read_only_file_loads_like_any_other) {
    test::write_file(dir.path("source/locked.prn"), "F,KOTENA\r\n");
    // Write access is taken away after the file is made, since write_file itself needs it.
    ASSERT_EQ(::chmod(dir.path("source/locked.prn").c_str(), 0444), 0);
    dialogs.open_answers.push_back(q(dir.path("source/locked.prn")));
    input()->click();
    EXPECT_EQ(text()->toPlainText(), QStringLiteral("F,KOTENA"));
    EXPECT_TRUE(save()->isEnabled());
}

// Whatever the passes cannot read is still the teacher's: a line of any
// length, and what follows a 0x1A inside the file, are loaded and saved back.
TEST_F(Editor, a_long_line_and_a_0x1a_byte_survive_an_edit_and_a_save) {
    struct Case {
        const char* what;
        std::string bom;
        // Puts UTF-8 text into the encoding of the case, so both cases share one fixture. It is a
        // plain function pointer, so the lambdas below cannot capture anything.
        std::string (*text)(std::string_view);
    };
    const Case cases[] = {
        {"Shift-JIS", "", [](std::string_view utf8) { return test::sj(utf8); }},
        {"UTF-8 with its BOM", "\xEF\xBB\xBF", [](std::string_view utf8) { return std::string(utf8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string head = c.bom + "F,KOTENA\r\n" + c.text("#,組,番,氏名,国語") + "\r\n%," +
                                 std::string(700, 'x') + "\r\n" + c.text("$,1,1,生徒Ａ") + "\x1A";
        const std::string tail = "\r\n" + c.text("$,1,2,生徒Ｂ,60") + "\n\x1A";
        load("scores.csv", head + ",7O" + tail);
        // Five lines, not six: the 0x1A after the last line feed is not shown as a line, yet the
        // saved file must still end with it.
        EXPECT_EQ(text()->document()->blockCount(), 5);
        const QString typo_line = text()->document()->findBlockByNumber(3).text();
        ASSERT_TRUE(typo_line.endsWith(QStringLiteral(",7O")));
        // chopped(1) takes off just the letter O, so the 0x1A earlier in the line passes through
        // the displayed text and back into the file.
        retype_line(4, typo_line.chopped(1) + QStringLiteral("0"));
        save_as(dir.path(std::string("fixed ") + c.what + ".csv"));
        // Only the typed character changed; the LF-only line gained its CR.
        const std::string expected = head + ",70" + "\r\n" + c.text("$,1,2,生徒Ｂ,60") + "\r\n\x1A";
        EXPECT_TRUE(test::same_bytes(expected, test::read_file(dir.path(std::string("fixed ") + c.what + ".csv"))));
        form.enableInputAndSave();
    }
}

TEST_F(Editor, after_a_faulty_run_save_works_before_anything_is_loaded) {
    form.enableInputAndSave();
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_TRUE(save()->isEnabled());
    QSignalSpy saved(&form, &TForm3::saved);
    save_as(dir.path("empty.csv"));
    EXPECT_EQ(test::read_file(dir.path("empty.csv")), "");
    EXPECT_EQ(saved.count(), 1);
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_FALSE(save()->isEnabled());

    // The next faulty run makes both usable again.
    form.enableInputAndSave();
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_TRUE(save()->isEnabled());
}

TEST_F(Editor, input_offers_every_kind_of_file_and_the_open_score_file_first) {
    // Cancelled at once, because all that matters here is what the form passed to the dialog.
    dialogs.open_answers.push_back(QString());
    input()->click();
    ASSERT_EQ(dialogs.dialogs_shown.size(), 1u);
    EXPECT_EQ(dialogs.dialogs_shown[0].filter, all_filters);
    EXPECT_TRUE(dialogs.dialogs_shown[0].selected_filter.isEmpty()) << "the first, *.prn";
    EXPECT_TRUE(dialogs.dialogs_shown[0].folder.isEmpty()) << "the current folder";
    EXPECT_TRUE(dialogs.dialogs_shown[0].preset_name.isEmpty());

    // The score file of the main window, wherever the current folder is.
    form.setScoreFile(q(dir.path("source/scores.csv")));
    load("scores.csv", "F,KOTENA\r\n");
    ASSERT_EQ(dialogs.dialogs_shown.size(), 2u);
    const File_dialog_options& options = dialogs.dialogs_shown[1];
    EXPECT_EQ(options.filter, all_filters);
    // The .csv of the score file is expected to select the second filter, spelled exactly as in
    // the list.
    EXPECT_EQ(options.selected_filter, QStringLiteral("CSV ファイル(*.csv)"));
    EXPECT_EQ(options.folder, q(dir.path("source")));
    EXPECT_EQ(options.preset_name, QStringLiteral("scores.csv"));
    EXPECT_EQ(text()->toPlainText(), QStringLiteral("F,KOTENA"));
}

// Whether the button's caption shows a colour (blue, red) rather than greys.
// The rim, where a focus ring may be drawn, is left out.
bool caption_in_colour(QPushButton* button) {
    const QImage image = button->grab().toImage();
    const QRect inside = image.rect().adjusted(6, 6, -6, -6);
    // right() and bottom() of a QRect are the last pixels inside it, hence <= in both loops.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Greys have a saturation near 0. The floor on value leaves out almost black pixels,
            // where a tiny difference counts as strong colour: (10, 4, 4) has a saturation of 153
            // but a value of 10.
            if (colour.hsvSaturation() > 128 && colour.value() > 64) return true;
        }
    return false;
}

TEST_F(Editor, a_disabled_button_looks_disabled_in_every_state) {
    struct Step {
        const char* state;
        std::function<void()> enter;
        bool input_on;
        bool save_on;
    };
    // The steps run in order on one form, each starting from what the one before left, so they
    // cannot be reordered freely.
    const Step steps[] = {
        {"fresh", [] {}, true, false},
        {"faults reported", [&] { form.enableInputAndSave(); }, true, true},
        {"loaded", [&] { load("scores.prn", "F,KOTENA\r\n"); }, true, true},
        {"saved", [&] { save_as(dir.path("fixed.csv")); }, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.state);
        step.enter();
        EXPECT_EQ(input()->isEnabled(), step.input_on);
        EXPECT_EQ(save()->isEnabled(), step.save_on);
        // The look must agree with the state: a disabled button whose caption kept its colour
        // would pass the two checks above and fail here.
        EXPECT_EQ(caption_in_colour(input()), step.input_on);
        EXPECT_EQ(caption_in_colour(save()), step.save_on);
    }
}

TEST_F(Editor, leaving_with_unsaved_changes_asks_first) {
    const std::pair<const char*, std::function<void()>> ways_out[] = {
        {"戻る", [&] { back()->click(); }},
        {"Esc", [&] { QTest::keyClick(text(), Qt::Key_Escape); }},
        {"closing the window", [&] { form.close(); }},
    };
    for (const auto& [way, leave] : ways_out) {
        SCOPED_TRACE(way);
        form.show();
        load("scores.prn", "F,KOTENA\r\n$,1,1,A,1\r\n");
        // The 0 typed at the end turns the score 1 into 10. The caret then moves up, away from
        // where typing left it, so that a form which reset the text or the caret on いいえ would be
        // caught.
        text()->moveCursor(QTextCursor::End);
        QTest::keyClicks(text(), "0");
        text()->moveCursor(QTextCursor::Up);
        const QString edited = text()->toPlainText();
        const int caret = text()->textCursor().position();
        dialogs.boxes.clear();

        dialogs.yes_answers = {false};
        leave();
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("確認"));
        EXPECT_EQ(dialogs.boxes[0].text, discard_question);
        EXPECT_TRUE(form.isVisible()) << "いいえ keeps the editor";
        EXPECT_EQ(text()->toPlainText(), edited);
        EXPECT_EQ(text()->textCursor().position(), caret);

        dialogs.yes_answers = {true};
        leave();
        // The same way out asks again, as the first answer must not be remembered.
        EXPECT_EQ(dialogs.boxes.size(), 2u);
        EXPECT_FALSE(form.isVisible()) << "はい leaves";
        EXPECT_TRUE(text()->toPlainText().isEmpty());
    }
}

TEST_F(Editor, leaving_without_unsaved_changes_asks_nothing) {
    const std::pair<const char*, std::function<void()>> states[] = {
        {"nothing loaded", [] {}},
        {"loaded, untouched", [&] { load("scores.prn", "F,KOTENA\r\n"); }},
        {"typed, then undone",
         [&] {
             load("scores.prn", "F,KOTENA\r\n");
             QTest::keyClicks(text(), "0");
             // Undoing back to the loaded text clears the document's modified flag, so there is
             // nothing left to ask about.
             text()->undo();
         }},
        {"typed, then saved",
         [&] {
             form.enableInputAndSave();  // a save turns 入力 off
             load("scores.prn", "F,KOTENA\r\n");
             QTest::keyClicks(text(), "0");
             save_as(dir.path("fixed.csv"));
         }},
    };
    const std::pair<const char*, std::function<void()>> ways_out[] = {
        {"戻る", [&] { back()->click(); }},
        {"Esc", [&] { QTest::keyClick(text(), Qt::Key_Escape); }},
        {"closing the window", [&] { form.close(); }},
    };
    // Four states by three ways out give twelve rounds on one form, so each round shows the window
    // again and must not depend on what the last one left.
    for (const auto& [state, enter] : states)
        for (const auto& [way, leave] : ways_out) {
            SCOPED_TRACE(std::string(state) + ", " + way);
            form.show();
            enter();
            // Entering the saved state shows the box that announces the save; it is dropped here
            // so that only boxes from leaving count.
            dialogs.boxes.clear();
            leave();
            EXPECT_TRUE(dialogs.boxes.empty());
            EXPECT_FALSE(form.isVisible());
            EXPECT_TRUE(text()->toPlainText().isEmpty());
        }
}

TEST_F(Editor, going_back_empties_the_text_and_hides_the_window) {
    load("scores.prn", "F,KOTENA\r\n");
    back()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(text()->toPlainText().isEmpty());

    form.show();
    load("scores.prn", "F,KOTENA\r\n");
    // Sent to the window itself, while the tests above press Esc in the text; both have to leave.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(text()->toPlainText().isEmpty());
}

TEST_F(Editor, the_boxes_follow_the_caret_on_key_release_and_mouse_press_only) {
    load("scores.prn", "F,KOTENA\r\n" + test::sj("$,1,1,生徒Ａ,80") + "\r\n");
    EXPECT_TRUE(line_box()->text().isEmpty());  // a load leaves them as they were
    EXPECT_EQ(text()->cursorWidth(), 8);

    const QTextBlock second = text()->document()->findBlockByNumber(1);
    QTextCursor at(second);
    // Four characters into "$,1,1,..." is the fifth column, as the box counts from 1.
    at.setPosition(second.position() + 4);
    const QRect place = text()->cursorRect(at);
    // Mouse events of a text widget go to its viewport. One pixel right of the caret's place makes
    // the click land on this position and not on the one before it.
    QTest::mouseClick(text()->viewport(), Qt::LeftButton, {}, QPoint(place.left() + 1, place.center().y()));
    EXPECT_EQ(line_box()->text(), QStringLiteral("2"));
    EXPECT_EQ(column_box()->text(), QStringLiteral("5"));

    // A caret moved by the program alone does not update the boxes.
    text()->moveCursor(QTextCursor::Start);
    EXPECT_EQ(line_box()->text(), QStringLiteral("2"));
    EXPECT_EQ(column_box()->text(), QStringLiteral("5"));

    QTest::keyClick(text(), Qt::Key_Down);
    QTest::keyClick(text(), Qt::Key_End);
    EXPECT_EQ(line_box()->text(), QStringLiteral("2"));
    // "$,1,1,生徒Ａ,80" has 12 characters, so its end is column 13; counted in CP932 bytes it would
    // be 16.
    EXPECT_EQ(column_box()->text(), QStringLiteral("13"));  // counted in characters
}

}  // namespace
}  // namespace kotena
