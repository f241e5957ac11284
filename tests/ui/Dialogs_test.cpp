#include "ui/Dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QSpinBox>
#include <QTimer>

#include "print/print_job.h"
#include "print/sheet_painter.h"
#include "ui/print_preview.h"

namespace kotena {
namespace {

// The real print preview, closed as soon as it shows: it speaks Japanese and
// numbers the sheets of the job on the paper the job is laid out on.
TEST(Dialogs_test, the_print_preview_shows_the_sheets_of_the_job) {
    Dialogs dialogs;
    Print_document document;
    for (int p = 0; p < 3; ++p) {
        Print_block block;
        block.title = "表";
        block.table.rule_after = {true};
        block.table.rows = {{{"1"}}};
        document.pages.push_back({{block}});
    }
    std::vector<Printable> documents;
    documents.push_back(printable(std::move(document)));
    Print_job job(std::move(documents), sheet_layout(Paper::b4));
    QString title, sheets;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<Print_preview*>(QApplication::activeModalWidget());
        if (preview == nullptr) return;
        title = preview->windowTitle();
        if (auto* sheet = preview->findChild<QSpinBox*>(QStringLiteral("sheet"))) sheets = sheet->text();
        preview->reject();
    });
    dialogs.print_preview(nullptr, job);
    EXPECT_EQ(title, QStringLiteral("印刷プレビュー"));
    EXPECT_EQ(sheets, QStringLiteral("1 / 3"));
    EXPECT_EQ(job.page_layout().pageSize().id(), QPageSize::JisB4);
    // The print dialog behind its 印刷 is Qt's, in Japanese.
    const QString japanese = QCoreApplication::translate("QPrintDialog", "Print");
    EXPECT_NE(japanese, QStringLiteral("Print")) << "Qt's Japanese texts are loaded";
}

// A list to choose from starts at its first item; the answer is the index
// chosen, or -1 when cancelled.
TEST(Dialogs_test, a_choice_starts_at_the_first_item_and_answers_its_index) {
    const QStringList items = {QStringLiteral("すべて"), QStringLiteral("学年"), QStringLiteral("平均")};
    struct Case {
        int pick;  // -1: cancel
        int answer;
    };
    for (const Case& c : {Case{2, 2}, Case{0, 0}, Case{-1, -1}}) {
        Dialogs dialogs;
        QString shown_first;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            shown_first = dialog->textValue();
            if (c.pick < 0) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(items[c.pick]);
            dialog->accept();
        });
        EXPECT_EQ(dialogs.choose(nullptr, QStringLiteral("印刷"), QStringLiteral("印刷する帳票"), items), c.answer);
        EXPECT_EQ(shown_first, items[0]);
    }
}

}  // namespace
}  // namespace kotena
