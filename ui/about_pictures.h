// The pictures of the about box, drawn in code: pictures 0 to 15 are the
// frames of a small animation (a figure hopping and waving), picture 16 the
// still picture (the figure cheering under a board with the program's name).
#pragma once

#include <QImage>

namespace kotena {

constexpr int about_picture_count = 17;
constexpr int about_frame_count = 16;
constexpr int about_still_picture = 16;
constexpr int about_picture_width = 80;
constexpr int about_picture_height = 112;

// Picture `index` (0 to 16); an index outside gives an empty image.
QImage about_picture(int index);

}  // namespace kotena
