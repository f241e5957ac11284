#include "ui/print_preview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPrinter>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "pdf_reading.h"
#include "print/print_job.h"
#include "print/sheet_painter.h"
#include "test_support.h"
#include "tests/ui/scripted_dialogs.h"

namespace kotena {
namespace {

using test::Temp_dir;

// A document of `sheets` pages, each a small table that fits one sheet.
Print_document small_pages(int sheets) {
    Print_document document;
    for (int p = 1; p <= sheets; ++p) {
        Print_block block;
        block.title = "表" + std::to_string(p);
        block.table.rule_after = {true, true};
        block.table.rows = {{{"番"}, {"得点"}}, {{std::to_string(p)}, {"100"}}};
        document.pages.push_back({{block}});
    }
    return document;
}

std::vector<Printable> one(Print_document document) {
    std::vector<Printable> documents;
    documents.push_back(printable(std::move(document)));
    return documents;
}

// The foot of every sheet of a PDF file: "n / N".
std::vector<std::string> feet(const std::string& path) {
    std::vector<std::string> out;
    for (const test::Pdf_page& page : test::pdf_words(path)) {
        const auto lines = test::pdf_lines(page);
        std::string foot;
        for (const std::string& word : lines.back()) foot += (foot.empty() ? "" : " ") + word;
        out.push_back(foot);
    }
    return out;
}

// Printing through a printer as the print dialog leaves it: the range it
// names (over the job's sheets) and the copies, which a file gets all of.
TEST(print_preview_test, printing_honours_the_range_and_the_copies_of_the_print_dialog) {
    struct Case {
        const char* what;
        int first, last;  // 0: all sheets
        int copies;
        bool collate;
        std::vector<std::string> feet;
    };
    const Case cases[] = {
        {"every sheet", 0, 0, 1, true, {"1 / 5", "2 / 5", "3 / 5", "4 / 5", "5 / 5"}},
        {"one sheet", 4, 4, 1, true, {"4 / 5"}},
        {"a range", 2, 3, 1, true, {"2 / 5", "3 / 5"}},
        {"copies collated", 2, 3, 2, true, {"2 / 5", "3 / 5", "2 / 5", "3 / 5"}},
        {"copies one sheet at a time", 2, 3, 2, false, {"2 / 5", "2 / 5", "3 / 5", "3 / 5"}},
        {"a range past the last sheet", 4, 9, 1, true, {"4 / 5", "5 / 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Temp_dir dir;
        Print_job job(one(small_pages(5)), sheet_layout(Paper::b4));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(dir.path("printed.pdf")));
        printer.setPageLayout(sheet_layout(Paper::b4));
        if (c.first > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.first, c.last);
        }
        printer.setCopyCount(c.copies);
        printer.setCollateCopies(c.collate);
        EXPECT_TRUE(print_job_on(printer, job));
        EXPECT_EQ(feet(dir.path("printed.pdf")), c.feet);
    }
}

TEST(print_preview_test, a_range_without_sheets_prints_nothing) {
    Temp_dir dir;
    Print_job job(one(small_pages(3)), sheet_layout(Paper::b4));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.path("printed.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(4, 5);
    EXPECT_FALSE(print_job_on(printer, job));
    EXPECT_FALSE(test::file_exists(dir.path("printed.pdf")));
}

// The paper chosen in the print dialog is the paper printed on: the job is
// laid out anew for it.
TEST(print_preview_test, printing_lays_the_sheets_out_on_the_printers_paper) {
    Temp_dir dir;
    Print_job job(one(small_pages(2)), sheet_layout(Paper::b4));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.path("printed.pdf")));
    printer.setPageLayout(sheet_layout(Paper::a4));
    EXPECT_TRUE(print_job_on(printer, job));
    const auto sizes = test::pdf_page_sizes(dir.path("printed.pdf"));
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].width, 842);
    EXPECT_EQ(sizes[0].height, 595);
    for (const test::Pdf_page& page : test::pdf_words(dir.path("printed.pdf")))
        for (const test::Pdf_word& word : page.words) EXPECT_LE(word.x_max, 842 - 29 + 0.01) << word.text;
}

// A preview of many sheets places and paints only those in view: opening it
// costs a sheet or two, however many there are.
TEST(print_preview_test, the_preview_paints_only_the_sheets_in_view) {
    test::Scripted_dialogs dialogs;
    Print_job job(one(small_pages(40)), sheet_layout(Paper::b4));
    Print_preview preview(job, dialogs);
    preview.resize(1000, 700);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    preview.grab();
    const int opened = job.sheets_placed();
    EXPECT_GE(opened, 1);
    EXPECT_LE(opened, 2);
    auto* sheet = preview.findChild<QSpinBox*>(QStringLiteral("sheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->text(), QStringLiteral("1 / 40"));

    preview.showSheet(39);
    preview.grab();
    EXPECT_EQ(preview.currentSheet(), 39);
    EXPECT_EQ(sheet->text(), QStringLiteral("40 / 40"));
    EXPECT_LE(job.sheets_placed(), opened + 2);
    // Back at the first: still painted.
    preview.showSheet(0);
    preview.grab();
    EXPECT_LE(job.sheets_placed(), opened + 2);
}

// The real preview with the print dialog answered: 印刷 asks for the job's
// sheets, prints the range chosen and closes the preview.
class Printing_preview : public test::Scripted_dialogs {
public:
    void print_preview(QWidget* parent, Print_job& job) override { Dialogs::print_preview(parent, job); }
};

TEST(print_preview_test, print_in_the_preview_prints_the_range_chosen_in_the_print_dialog) {
    Temp_dir dir;
    Printing_preview dialogs;
    dialogs.print_to = QString::fromStdString(dir.path("printed.pdf"));
    dialogs.print_first = 3;
    dialogs.print_last = 4;
    Print_job job(one(small_pages(6)), sheet_layout(Paper::b4));
    QString title;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<Print_preview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        title = preview->windowTitle();
        auto* print = preview->findChild<QAction*>(QStringLiteral("print"));
        ASSERT_NE(print, nullptr);
        print->trigger();
        // A preview that did not close is closed here, and the test fails below.
        if (preview->isVisible()) preview->reject();
    });
    dialogs.print_preview(nullptr, job);
    EXPECT_EQ(title, QStringLiteral("印刷プレビュー"));
    EXPECT_EQ(dialogs.print_dialogs, std::vector<int>{6});
    EXPECT_EQ(feet(dir.path("printed.pdf")), (std::vector<std::string>{"3 / 6", "4 / 6"}));
}

}  // namespace
}  // namespace kotena
