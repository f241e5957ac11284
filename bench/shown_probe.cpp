// A Qt plugin that times how long a program takes to show its window: loaded
// through QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS=kotena_shown_probe, it ends
// the process as soon as the first window has been exposed and painted. Timing
// the whole process (hyperfine) then gives start to shown, measured the same
// way for any Qt program and without a hook in the program itself.
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGenericPlugin>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

// With KOTENA_SHOWN_PROBE_REPORT set, it also prints the milliseconds from
// the application object's start (when Qt loads the probe) to shown.
class Shown_probe : public QObject {
public:
    Shown_probe() { since_application_.start(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = event->type() == QEvent::Expose ? qobject_cast<QWindow*>(watched) : nullptr;
        if (window == nullptr || !window->isExposed()) return false;
        // The window paints as it handles its first expose; the process ends
        // right after, before anything the program queued for later.
        static_cast<QObject*>(window)->event(event);
        if (std::getenv("KOTENA_SHOWN_PROBE_REPORT") != nullptr)
            std::fprintf(stderr, "shown %.3f ms after the application started\n",
                         since_application_.nsecsElapsed() / 1e6);
        ::_exit(0);
    }

private:
    QElapsedTimer since_application_;
};

}  // namespace

class Shown_probe_plugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "shown_probe.json")

public:
    QObject* create(const QString&, const QString&) override {
        auto* probe = new Shown_probe;
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "shown_probe.moc"
