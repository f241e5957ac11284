#include "ui/Dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

#include "print/sheet_painter.h"

namespace kotena {
namespace {

// The real print preview, closed as soon as it shows: it starts on the
// layout asked for, speaks Japanese and shows every sheet the paint draws.
TEST(Dialogs_test, the_print_preview_shows_every_sheet_on_the_layout_asked_for) {
    Dialogs dialogs;
    int paints = 0, pages = -1;
    QPageLayout painted_on;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr) return;
        title = preview->windowTitle();
        if (auto* pages_widget = preview->findChild<QPrintPreviewWidget*>()) pages = pages_widget->pageCount();
        preview->reject();
    });
    dialogs.print_preview(nullptr, sheet_layout(Paper::b4), [&](QPrinter& printer) {
        painted_on = printer.pageLayout();
        QPainter painter(&printer);
        for (int sheet = 1; sheet <= 3; ++sheet) {
            if (sheet > 1) printer.newPage();
            painter.drawText(100, 100, QString::number(sheet));
        }
        ++paints;
    });
    EXPECT_GE(paints, 1);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(painted_on.pageSize().id(), QPageSize::JisB4);
    EXPECT_EQ(painted_on.orientation(), QPageLayout::Landscape);
    const QString japanese = QCoreApplication::translate("QPrintPreviewDialog", "Print Preview");
    EXPECT_NE(japanese, QStringLiteral("Print Preview")) << "Qt's Japanese texts are loaded";
    EXPECT_EQ(title, japanese);
}

}  // namespace
}  // namespace kotena
