/*
 * Holds the manual to what the program really does. The text from manual_text() is split at line
 * feeds, and its quoted blocks are compared with the sample score file and with reports generated
 * afresh from that file, so a change to one side alone fails. The Manual fixture then shows the
 * real window and drives it with key events to check editing, wrapping and the caret boxes. The
 * remaining tests search the same text for the report names and for the file filters the editor
 * hands to its dialog.
 */
#include "ui/UManual.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include "reports/reports.h"
#include "test_support.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/UDEdit.h"
#include "ui/UManual.h"
#include "ui/manual_text.h"
#include "ui/ui_text.h"

namespace kotena {
namespace {

// One file serves both as the expected quotation and as the input of the report run, so the two
// checks cannot drift onto different data.
const std::string sample_score_file = std::string(KOTENA_SOURCE_DIR) + "/samples/manual.csv";

// The lines strictly between the first line `from` after line `after` and
// the next line `to`, each followed by a line feed.
QString between(const QStringList& lines, const QString& after, const QString& from, const QString& to) {
    qsizetype i = lines.indexOf(after);
    // A missing line comes back as text instead of an error, so the caller's comparison fails and
    // its message names the line that was not found.
    if (i < 0) return QStringLiteral("<no line %1>").arg(after);
    // The search starts at the heading because the same marker lines stand around several samples;
    // from the top it would find the first sample each time.
    i = lines.indexOf(from, i);
    if (i < 0) return QStringLiteral("<no line %1>").arg(from);
    const qsizetype end = lines.indexOf(to, i + 1);
    if (end < 0) return QStringLiteral("<no line %1>").arg(to);
    QString text;
    for (qsizetype k = i + 1; k < end; ++k) text += lines[k] + QChar(u'\n');
    return text;
}

// Brings the bytes of a program file into the manual's form: decoded from CP932, with CR LF
// reduced to the single line feed the manual is split at.
QString as_shown(const std::string& cp932_crlf) {
    return from_cp932(cp932_crlf).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

TEST(manual_text_test, follows_the_four_sections) {
    const QStringList lines = manual_text().split(QChar(u'\n'));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("成績処理システム"));
    qsizetype at = 0;
    for (const char* heading : {"[1] はじめに", "[2] 入力データファイルの書式", "[3] 起動・処理と出力データファイル名",
                                "[4] 出力ファイルの構成"}) {
        const qsizetype found = lines.indexOf(QString::fromUtf8(heading));
        EXPECT_GT(found, at) << heading;
        at = found;
    }
}

TEST(manual_text_test, quotes_the_sample_score_file_whole) {
    const QStringList lines = manual_text().split(QChar(u'\n'));
    // Whole lines are matched, so the dashes count: the markers here end in a shorter run than
    // those around the report samples.
    EXPECT_EQ(between(lines, QStringLiteral("[2] 入力データファイルの書式"),
                      QStringLiteral("%--------<ここから>--------"), QStringLiteral("%--------<ここまで>--------"))
                  .toStdString(),
              as_shown(test::read_file(sample_score_file)).toStdString());
}

// The samples are the program's output for the quoted score file with the
// settings the manual names: the window's start settings, 学年, TEXT.
TEST(manual_text_test, samples_are_the_programs_own_output) {
    const auto store = test::processed_store(test::read_file(sample_score_file), test::default_settings());
    const QStringList lines = manual_text().split(QChar(u'\n'));
    const struct {
        const char* heading;
        std::string report;
    } samples[] = {
        {"4-1 平均点の表「平均TXT.txt」",
         test::report_bytes(*store, Cohort_mode::grade, Output_format::text, test::Report_place::averages)},
        {"4-2 成績一覧表「学年TXT.txt」",
         test::report_bytes(*store, Cohort_mode::grade, Output_format::text, test::Report_place::cohort_list)},
        {"4-3 学級の表「学級TXT.txt」",
         test::report_bytes(*store, Cohort_mode::grade, Output_format::text, test::Report_place::class_reports)},
    };
    for (const auto& sample : samples) {
        QString shown =
            between(lines, QString::fromUtf8(sample.heading), QStringLiteral("%--------<ここから>----------"),
                    QStringLiteral("%--------<ここまで>----------"));
        // The samples are compared as bytes, so the shown text goes the opposite way to as_shown:
        // line feeds become CR LF again and the result is encoded. A character without a CP932
        // form leaves no bytes, and the assertion stops the test before the empty value is read.
        const auto bytes = to_cp932(shown.replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
        ASSERT_TRUE(bytes.has_value()) << sample.heading;
        EXPECT_TRUE(test::same_bytes(sample.report, *bytes)) << sample.heading;
    }
}

// Gives each test its own window, already shown. The accessors find the controls by object name
// and yield null when a name no longer matches, so renaming a control in the form means renaming
// it here.
class Manual : public ::testing::Test {
protected:
    Manual() { form.show(); }
    QTextEdit* text() { return form.findChild<QTextEdit*>("RichEdit1"); }
    QLineEdit* line_box() { return form.findChild<QLineEdit*>("Edit1"); }
    QLineEdit* column_box() { return form.findChild<QLineEdit*>("Edit2"); }

    TForm4 form;
};

TEST_F(Manual, the_text_cannot_be_changed) {
    text()->setFocus();
    QTest::keyClicks(text(), QStringLiteral("abc"));
    QTest::keyClick(text(), Qt::Key_Delete);
    QTest::keyClick(text(), Qt::Key_Return);
    // Filling the clipboard first gives Ctrl+V something to insert; with an empty one the paste
    // would prove nothing.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(text(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text()->toPlainText(), manual_text());
}

// Prose reads without scrolling sideways, a list item's wrapped lines stand
// under its text, and no table or sample line is broken.
TEST_F(Manual, prose_wraps_to_the_window_and_tables_and_samples_stay_whole) {
    // Lets pending show and resize events run, so that the viewport width read below is the final
    // one.
    QApplication::processEvents();
    QTextDocument* document = text()->document();
    document->documentLayout()->documentSize();  // lays out every block
    // The document keeps its margin on both sides, so a row has the viewport width less twice that
    // margin.
    const qreal room = text()->viewport()->width() - 2 * document->documentMargin();
    const QFontMetricsF metrics(text()->font());
    const std::vector<Manual_line> lines = manual_lines();
    // Each manual line must be exactly one text block, because the loop uses the block number as
    // index into `lines`.
    ASSERT_EQ(document->blockCount(), static_cast<int>(lines.size()));
    qreal widest_kept = 0;
    int wrapped = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const Manual_line& line = lines[static_cast<size_t>(block.blockNumber())];
        const QTextLayout* layout = block.layout();
        // A block not yet laid out has no rows, and lineAt(0) below needs one.
        ASSERT_GT(layout->lineCount(), 0) << line.text.toStdString();
        if (!line.wraps) {
            EXPECT_EQ(layout->lineCount(), 1) << line.text.toStdString();
            widest_kept = std::max(widest_kept, layout->lineAt(0).naturalTextWidth());
            continue;
        }
        // The hanging indent is the width of the first `lead` characters in the control's font.
        // With a lead of 0 it is 0, and the continuation rows start at the left edge.
        const qreal hang = metrics.horizontalAdvance(line.text.left(line.lead));
        if (layout->lineCount() > 1) ++wrapped;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine row = layout->lineAt(i);
            EXPECT_LE(row.x() + row.naturalTextWidth(), room + 0.5) << line.text.toStdString() << " row " << i;
            if (i > 0) {
                EXPECT_NEAR(row.x(), hang, 0.5) << line.text.toStdString() << " row " << i;
            }
        }
    }
    // Keeps the row checks from passing emptily: if nothing wrapped, the indent check would never
    // run.
    EXPECT_GT(wrapped, 20) << "the manual's long paragraphs wrap";
    // The class report's sample is wider than the window: it scrolls.
    EXPECT_GT(widest_kept, room);
    // The widths of the lines below the first screen are known once the
    // control has laid them out, in the background.
    EXPECT_TRUE(QTest::qWaitFor([this] { return text()->horizontalScrollBar()->maximum() > 0; }));
}

TEST_F(Manual, the_boxes_show_where_the_caret_went_and_stay_after_reopening) {
    EXPECT_EQ(text()->cursorWidth(), 8);
    EXPECT_TRUE(line_box()->text().isEmpty());
    QTest::keyClick(text(), Qt::Key_Down);
    QTest::keyClick(text(), Qt::Key_Down);
    QTest::keyClick(text(), Qt::Key_End);
    EXPECT_EQ(line_box()->text(), QStringLiteral("3"));
    EXPECT_EQ(column_box()->text(), QString::number(manual_text().split(QChar(u'\n'))[2].size() + 1));

    // The button only hides the form. The same object is shown again, so the caret and the boxes
    // must be as they were.
    const int caret = text()->textCursor().position();
    form.findChild<QPushButton*>("BitBtn1")->click();  // 戻る
    EXPECT_FALSE(form.isVisible());
    form.show();
    EXPECT_EQ(text()->textCursor().position(), caret);
    EXPECT_EQ(line_box()->text(), QStringLiteral("3"));
}

}  // namespace
}  // namespace kotena

namespace kotena {
namespace {

// Goes through both cohort modes with four formats, then the analysis files in two. A name
// returned for several combinations is simply looked up again; the search proves that it occurs in
// the manual, not in which section.
TEST(manual_text_test, names_every_report_file_the_program_writes) {
    const QString manual = manual_text();
    for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track})
        for (Output_format format : {Output_format::latex, Output_format::csv, Output_format::text, Output_format::pdf})
            for (const std::string& name : report_names(mode, format))
                EXPECT_TRUE(manual.contains(QString::fromStdString(name))) << name;
    for (Output_format format : {Output_format::csv, Output_format::pdf})
        for (const std::string& name : analysis_names(format))
            EXPECT_TRUE(manual.contains(QString::fromStdString(name))) << name;
    EXPECT_TRUE(manual.contains(QStringLiteral("「分析・個人成績票も出力する」")));
}

}  // namespace
}  // namespace kotena

namespace kotena {
namespace {

// What the manual says of the editor's dialogs is what they offer.
TEST(manual_text_test, describes_the_editors_file_dialogs_as_they_are) {
    test::Temp_dir dir;
    // The editor reports its dialog requests to this object, which is read back below, so it is
    // declared first and outlives the editor.
    test::Scripted_dialogs dialogs;
    TForm3 editor(dialogs);
    editor.setScoreFile(QString::fromStdString(dir.path("scores.csv")));
    editor.findChild<QPushButton*>("BitBtn1")->click();  // 入力, then cancelled
    ASSERT_EQ(dialogs.dialogs_shown.size(), 1u);
    const File_dialog_options& input = dialogs.dialogs_shown[0];
    const QString manual = manual_text();
    EXPECT_TRUE(manual.contains(QStringLiteral("ファイルの種類は「%1」").arg(input.selected_filter)))
        << input.selected_filter.toStdString();
    // Qt separates the filters of a dialog by two semicolons: "A;;B" gives two entries, and each
    // must appear in the manual within 「」.
    for (const QString& filter : input.filter.split(QStringLiteral(";;")))
        EXPECT_TRUE(manual.contains(QStringLiteral("「%1」").arg(filter))) << filter.toStdString();
}

}  // namespace
}  // namespace kotena
