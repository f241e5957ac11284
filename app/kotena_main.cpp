// kotena: the window program.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QWindow>
#include <exception>
#include <functional>
#include <iostream>

#include "platform/instance_lock.h"
#include "ui/Dialogs.h"
#include "ui/UDEdit.h"
#include "ui/UError.h"
#include "ui/UKotena.h"
#include "ui/UManual.h"
#include "ui/UVersion.h"
#include "ui/instance_handover.h"
#include "ui/ui_setup.h"

namespace {

const QString program_caption = QStringLiteral("コテナ");

void show_exception(const QString& what) { kotena::system_dialogs().warning(nullptr, program_caption, what); }

const QString unknown_exception = QStringLiteral("予期しない例外が発生しました。");

// A command that fails with an exception is shown in a box, and the program
// goes on with the next event instead of ending without a word.
class Kotena_application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            show_exception(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            show_exception(unknown_exception);
        }
        return false;
    }
};

// Calls `work` once, from the event loop, right after `window` has first
// been exposed on screen and painted.
class After_first_sight : public QObject {
public:
    After_first_sight(QWidget& window, std::function<void()> work)
        : QObject(&window), window_(window), work_(std::move(work)) {
        // The expose may come while the window is being shown, before its
        // QWindow exists for a filter of its own.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched == window_.windowHandle() &&
            window_.windowHandle()->isExposed()) {
            qApp->removeEventFilter(this);
            // Queued: the window paints this expose first.
            QMetaObject::invokeMethod(
                this, [this] { work_(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> work_;
};

int run(Kotena_application& app) {
    TForm1 form1(kotena::system_dialogs());

    // The desktop's 開く passes the score file; Qt has taken its own options.
    const QStringList arguments = QCoreApplication::arguments();
    const QString file = arguments.size() > 1 ? QFileInfo(arguments.at(1)).absoluteFilePath() : QString();

    kotena::Instance_lock lock;
    const std::string program = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    if (lock.acquire(program) == kotena::Instance_lock::Outcome::held) {
        // One copy runs: it opens the file, or just comes to the front.
        if (kotena::hand_over(program, file)) return 0;
        const QString refusal = QStringLiteral("『コテナ』は既に起動されています。");
        std::cerr << "kotena: " << refusal.toLocal8Bit().constData() << std::endl;
        kotena::system_dialogs().message(nullptr, program_caption, refusal);
        return 0;
    }
    // Only the holder of the lock takes files from later starts.
    if (lock.held()) {
        auto* handover = new kotena::Handover_server(&form1);
        // Queued: the file is opened from the event loop, not while the
        // connection is being served.
        QObject::connect(handover, &kotena::Handover_server::handed, &form1, &TForm1::handOver, Qt::QueuedConnection);
        handover->listen(program);
    }
    // A lock that cannot be made at all must not keep the teacher out.
    form1.setInstanceLock(std::move(lock));

    // The side windows are made, in their order, as soon as the main window
    // is on screen: making them first would keep the teacher waiting half as
    // long again for it. Only that window's menus open them, so nothing can
    // ask for them before.
    new After_first_sight(form1, [&form1] {
        auto* form2 = new TForm2(&form1);
        auto* form3 = new TForm3(kotena::system_dialogs(), kotena::system_file_ops(), &form1);
        auto* form4 = new TForm4(&form1);
        auto* form5 = new TForm5(&form1);
        // The program ends with the main window, whatever side window is open.
        for (QWidget* side : {static_cast<QWidget*>(form2), static_cast<QWidget*>(form3), static_cast<QWidget*>(form4),
                              static_cast<QWidget*>(form5)})
            side->setAttribute(Qt::WA_QuitOnClose, false);
        form1.setSideWindows(form2, form3, form4, form5);
    });

    form1.show();
    if (!file.isEmpty()) form1.openFile(file);
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    Kotena_application app(argc, argv);
    kotena::install_japanese_fonts();
    kotena::install_japanese_translation(app);
    try {
        return run(app);
    } catch (const std::exception& e) {
        show_exception(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        show_exception(unknown_exception);
    }
    return 1;
}
