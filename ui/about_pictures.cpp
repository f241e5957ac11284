/*
 * Paints each picture afresh on request and keeps no state between calls. about_picture checks the
 * index, then picks the still picture or an animation frame whose sun, hop and arms all follow
 * from the frame number. Both lay the scene first and the shared figure last, since later shapes
 * cover earlier ones.
 */
#include "ui/about_pictures.h"

#include <QFont>
#include <QPainter>
#include <cmath>

namespace kotena {

namespace {

constexpr double pi = 3.14159265358979323846;

// The two bands meet at y 92 and cover the whole picture, so anything drawn before them would be
// lost.
void draw_scene(QPainter& painter) {
    painter.fillRect(0, 0, about_picture_width, 92, QColor(176, 224, 255));
    painter.fillRect(0, 92, about_picture_width, about_picture_height - 92, QColor(120, 190, 90));
}

// The figure stands with its feet at `ground`; the arms are raised by `arm`
// degrees from hanging down.
void draw_figure(QPainter& painter, double ground, double arm) {
    painter.save();
    painter.translate(40, ground);
    const QPen outline(Qt::black, 1.5);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(-6, -22), QPointF(-8, 0));  // legs
    painter.drawLine(QPointF(6, -22), QPointF(8, 0));
    const double a = arm * pi / 180.0;
    // y grows downward: at 0 degrees the hand hangs 16 below the shoulder, at 90 it is level with
    // it, at 150 about 14 above.
    const QPointF left(-14 - 16 * std::sin(a), -40 + 16 * std::cos(a));
    const QPointF right(14 + 16 * std::sin(a), -40 + 16 * std::cos(a));
    painter.drawLine(QPointF(-12, -40), left);  // arms
    painter.drawLine(QPointF(12, -40), right);
    painter.setPen(outline);
    painter.setBrush(QColor(255, 120, 60));
    // Drawn after the limbs to hide their inner ends.
    painter.drawRoundedRect(QRectF(-14, -46, 28, 26), 6, 6);  // body
    painter.setBrush(QColor(255, 224, 189));
    painter.drawEllipse(QRectF(-15, -76, 30, 30));  // head
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(-8, -65, 4, 5));  // eyes
    painter.drawEllipse(QRectF(4, -65, 4, 5));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, counterclockwise from the right: 200 to 340 passes the
    // bottom.
    painter.drawArc(QRectF(-6, -62, 12, 9), 200 * 16, 140 * 16);  // smile
    painter.restore();
}

QImage blank_picture() {
    QImage image(about_picture_width, about_picture_height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QImage animation_frame(int frame) {
    QImage image = blank_picture();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw_scene(painter);
    const double phase = 2.0 * pi * frame / about_frame_count;
    // The sun crosses the sky once per cycle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 210, 0));
    painter.drawEllipse(QPointF(8 + 64.0 * frame / about_frame_count, 14 - 6 * std::sin(phase / 2)), 6, 6);
    // The absolute value gives two hops a cycle, highest at frames 4 and 12.
    const double hop = 10 * std::fabs(std::sin(phase));
    draw_figure(painter, 100 - hop, 60 + 60 * std::sin(2 * phase));
    return image;
}

QImage still_picture() {
    QImage image = blank_picture();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw_scene(painter);
    painter.setPen(QPen(QColor(120, 72, 24), 2));
    painter.setBrush(QColor(250, 240, 200));
    painter.drawRect(QRectF(6, 4, 68, 22));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(160, 0, 0));
    painter.drawText(QRectF(6, 4, 68, 22), Qt::AlignCenter, QStringLiteral("コテナ"));
    // Feet at 104 put the top of the head at 28, just below the board's edge at 26.
    draw_figure(painter, 104, 150);
    return image;
}

}  // namespace

QImage about_picture(int index) {
    if (index < 0 || index >= about_picture_count) return {};
    return index == about_still_picture ? still_picture() : animation_frame(index);
}

}  // namespace kotena
