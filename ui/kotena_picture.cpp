#include "ui/kotena_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kotena {

namespace {

// The figure's pose in one frame: a hop, a wave of either arm, a blink.
struct Pose {
    int hop;
    bool left_arm_up;
    bool right_arm_up;
    bool blink;
};

constexpr Pose poses[PICTURE_FRAME_COUNT] = {
    {0, false, false, false}, {-2, false, true, false}, {-4, true, true, false},   {-2, true, false, false},
    {0, false, false, true},  {-1, false, true, false}, {-1, false, false, false},
};

int hundredths(int frame_extent, int panel_extent) { return panel_extent > 0 ? frame_extent * 100 / panel_extent : 0; }

int place(int frame_extent, int panel_extent, uint32_t draw) {
    const int range = hundredths(frame_extent, panel_extent);
    const int r = range > 0 ? static_cast<int>(draw % static_cast<uint32_t>(range)) : 0;
    const int at = panel_extent * r / 100;
    return at + panel_extent > frame_extent ? frame_extent - panel_extent : at;
}

}  // namespace

QPixmap picture_frame(int n) {
    QPixmap pixmap(PICTURE_FRAME_SIZE, PICTURE_FRAME_SIZE);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paint_picture_frame(p, n);
    return pixmap;
}

void paint_picture_frame(QPainter& p, int n) {
    const Pose& pose = poses[((n % PICTURE_FRAME_COUNT) + PICTURE_FRAME_COUNT) % PICTURE_FRAME_COUNT];
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(60, 40, 20);
    const int cy = 15 + pose.hop;

    // Feet stay on the ground while the body hops.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 120, 30));
    p.drawEllipse(QRectF(9, 27, 6, 4));
    p.drawEllipse(QRectF(18, 27, 6, 4));

    // Arms: raised in a wave or hanging at the sides.
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, cy + 2), pose.left_arm_up ? QPointF(2, cy - 7) : QPointF(2, cy + 7));
    p.drawLine(QPointF(26, cy + 2), pose.right_arm_up ? QPointF(31, cy - 7) : QPointF(31, cy + 7));

    // Round body.
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(255, 214, 60));
    p.drawEllipse(QRectF(6, cy - 10, 21, 21));

    // Eyes: dots, or short lines when blinking.
    if (pose.blink) {
        p.setPen(QPen(ink, 1.5));
        p.drawLine(QPointF(11.5, cy - 2), QPointF(14.5, cy - 2));
        p.drawLine(QPointF(18.5, cy - 2), QPointF(21.5, cy - 2));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QRectF(12, cy - 4, 3, 4));
        p.drawEllipse(QRectF(18, cy - 4, 3, 4));
    }

    // Cheeks and a smile.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 140, 140));
    p.drawEllipse(QRectF(8.5, cy + 1, 3, 2));
    p.drawEllipse(QRectF(21.5, cy + 1, 3, 2));
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath smile;
    smile.moveTo(13, cy + 3);
    smile.quadTo(16.5, cy + (pose.hop < -2 ? 8 : 6), 20, cy + 3);
    p.drawPath(smile);
    p.restore();
}

QPoint jump_target(QSize frame, QSize panel, uint32_t draw_top, uint32_t draw_left) {
    const int top = place(frame.height(), panel.height(), draw_top);
    const int left = place(frame.width(), panel.width(), draw_left);
    return {left, top};
}

QPoint jump_target_off(QSize frame, QSize panel, const QRect& keep_off, const std::function<uint32_t()>& draw) {
    // The area to keep off is small next to the frame, so a handful of draws
    // nearly always suffices.
    constexpr int tries = 8;
    QPoint target;
    for (int i = 0; i < tries; ++i) {
        const uint32_t draw_top = draw();
        target = jump_target(frame, panel, draw_top, draw());
        if (!QRect(target, panel).intersects(keep_off)) return target;
    }
    const int left_of = keep_off.left() - panel.width();
    target.setX(left_of >= 0 ? left_of : std::min(keep_off.right() + 1, frame.width() - panel.width()));
    return target;
}

}  // namespace kotena
