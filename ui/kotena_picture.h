// The main window's picture: seven frames of a small figure, and where its
// panel jumps when the mouse comes near.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>

class QPainter;

namespace kotena {

constexpr int PICTURE_FRAME_COUNT = 7;
constexpr int PICTURE_FRAME_SIZE = 33;

// Frame n (0..6) of the animation, PICTURE_FRAME_SIZE square, transparent
// around the figure.
QPixmap picture_frame(int n);

// Draws frame n into the PICTURE_FRAME_SIZE square at the painter's origin;
// a scaled painter draws it at any size (the desktop icons come from here).
void paint_picture_frame(QPainter& p, int n);

// The top left corner, inside a frame of `frame` size, for a panel of
// `panel` size, from two pseudo-random draws: each draw picks a position in
// hundredths of the panel's size, and a panel that would stick out is pushed
// back to the frame's far edge. Integer arithmetic throughout.
QPoint jump_target(QSize frame, QSize panel, uint32_t draw_top, uint32_t draw_left);

// jump_target with draws from `draw` (the top's first), drawn anew while the
// panel would cover `keep_off`, a control it must not hide. After a few
// tries it goes to the left of `keep_off` (or its right when there is no
// room on the left), still inside the frame.
QPoint jump_target_off(QSize frame, QSize panel, const QRect& keep_off, const std::function<uint32_t()>& draw);

}  // namespace kotena
