// kotena_icons OUT_DIR: draws the desktop icons from the window's own
// picture into OUT_DIR/hicolor (PNG at 48 and 128 pixels, and an SVG), the
// layout of the icon theme.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "ui/kotena_picture.h"

namespace {

// The frame the window shows at start.
constexpr int ICON_FRAME = 0;

// Returns false when the folder cannot be made or the image cannot be saved. Size 48 gives
// hicolor/48x48/apps/kotena.png under `out`: one arg() fills both places marked %2.
bool write_png(const QString& out, int size) {
    const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(out).arg(size);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so whatever the picture leaves unpainted would
    // otherwise show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(size / double(kotena::PICTURE_FRAME_SIZE), size / double(kotena::PICTURE_FRAME_SIZE));
    kotena::paint_picture_frame(painter, ICON_FRAME);
    painter.end();
    return QDir().mkpath(folder) && image.save(folder + QStringLiteral("/kotena.png"));
}

bool write_svg(const QString& out) {
    const QString folder = out + QStringLiteral("/hicolor/scalable/apps");
    if (!QDir().mkpath(folder)) return false;
    QSvgGenerator svg;
    svg.setFileName(folder + QStringLiteral("/kotena.svg"));
    svg.setTitle(QStringLiteral("コテナ"));
    // Size and view box are set before begin(), as the generator does not accept them while
    // painting. Both equal the frame size, so unlike the PNG this needs no scaling.
    svg.setSize(QSize(kotena::PICTURE_FRAME_SIZE, kotena::PICTURE_FRAME_SIZE));
    svg.setViewBox(QRect(0, 0, kotena::PICTURE_FRAME_SIZE, kotena::PICTURE_FRAME_SIZE));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    kotena::paint_picture_frame(painter, ICON_FRAME);
    return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kotena_icons OUT_DIR\n");
        return 3;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // The first failure skips the remaining icons; those already written stay.
    if (!write_png(out, 48) || !write_png(out, 128) || !write_svg(out)) {
        std::fprintf(stderr, "kotena_icons: cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
