// The print preview of the limit file's three reports, opened from the
// window as a teacher opens it: the time from 印刷 until the preview has been
// shown and has painted what it first shows, and the peak memory of the
// whole process.
//
//     kotena_print_preview_bench [RUNS [REPORT [PICTURE.png]]]
//
// Each run opens the preview and closes it once nothing has been painted for
// half a second. REPORT is the choice before the preview: 0 all (the
// default), 1 the cohort list, 2 the averages, 3 the class reports. With
// PICTURE the preview is saved as it was when closed. Run it under xvfb-run
// for the X11 platform, or with QT_QPA_PLATFORM=offscreen.
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/limit_file.h"
#include "platform/cp932.h"
#include "ui/Dialogs.h"
#include "ui/UKotena.h"
#include "ui/ui_setup.h"

namespace {

// The real preview and printer dialogs; the boxes that say a step is done
// would wait for a click, and the choice of reports takes all of them.
class Bench_dialogs : public kotena::Dialogs {
public:
    int choose(QWidget*, const QString&, const QString&, const QStringList&) override { return report; }
    int report = 0;
    void message(QWidget*, const QString&, const QString&) override {}
    void warning(QWidget*, const QString& caption, const QString& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
        std::exit(1);
    }
};

// Watches the paints of every window but the main one from the moment 印刷
// is chosen, and closes the preview when they have stopped for a while.
class Preview_watch : public QObject {
public:
    explicit Preview_watch(QWidget& main) : main_(main) {
        qApp->installEventFilter(this);
        connect(&quiet_, &QTimer::timeout, this, [this] { close_when_quiet(); });
    }

    void start() {
        clock_.start();
        first_paint_ = last_paint_ = -1;
        quiet_.start(50);
    }
    QString picture;  // where the preview is saved when closed; empty for nowhere

    double first_paint() const { return first_paint_; }
    double last_paint() const { return last_paint_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !clock_.isValid()) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() == &main_) return false;
        // Counted once the paint is done.
        QMetaObject::invokeMethod(
            this,
            [this] {
                last_paint_ = clock_.nsecsElapsed() / 1e6;
                if (first_paint_ < 0) first_paint_ = last_paint_;
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    void close_when_quiet() {
        if (last_paint_ < 0 || clock_.nsecsElapsed() / 1e6 - last_paint_ < 500) return;
        QWidget* preview = QApplication::activeModalWidget();
        if (preview == nullptr) return;
        quiet_.stop();
        if (!picture.isEmpty()) preview->grab().save(picture);
        preview->close();
    }

    QWidget& main_;
    QElapsedTimer clock_;
    QTimer quiet_;
    double first_paint_ = -1, last_paint_ = -1;
};

std::string write_limit_file() {
    char name[] = "/tmp/kotena-preview-bench-XXXXXX";
    if (::mkdtemp(name) == nullptr) std::abort();
    const std::string path = std::string(name) + "/limit.csv";
    const std::string bytes = kotena::cp932_literal(kotena::bench::largest_score_file());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kotena::install_japanese_fonts();
    kotena::install_japanese_translation(app);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1;
    const int report = argc > 2 ? std::atoi(argv[2]) : 0;

    const std::string path = write_limit_file();
    Bench_dialogs dialogs;
    dialogs.report = report;
    TForm1 form(dialogs);
    form.show();
    form.openFile(QString::fromStdString(path));
    form.findChild<QAction*>(QStringLiteral("Sagyou"))->trigger();
    QAction* print = form.findChild<QAction*>(QStringLiteral("PrintOut"));

    Preview_watch watch(form);
    if (argc > 3) watch.picture = QString::fromLocal8Bit(argv[3]);
    for (int run = 1; run <= runs; ++run) {
        watch.start();
        QElapsedTimer whole;
        whole.start();
        print->trigger();
        std::printf("run %d: first paint %.0f ms, painted %.0f ms, closed after %.0f ms\n", run, watch.first_paint(),
                    watch.last_paint(), whole.nsecsElapsed() / 1e6);
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    std::remove(path.c_str());
    std::remove((path.substr(0, path.size() - 10) + "/Error.txt").c_str());
    ::rmdir(path.substr(0, path.size() - 10).c_str());
    return 0;
}
