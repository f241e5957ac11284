// The window suites run on the offscreen platform inside one application.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/ui_setup.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kotena::install_japanese_fonts();
    kotena::install_japanese_translation(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
