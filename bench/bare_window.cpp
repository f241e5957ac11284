// The yardstick of the window program's start: a bare Qt window, an
// application and one label shown. The label's text is the first argument,
// "コテナ" when none is given.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("コテナ"));
    label.show();
    return app.exec();
}
