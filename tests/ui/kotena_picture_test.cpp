#include "ui/kotena_picture.h"

#include <gtest/gtest.h>

#include <QImage>

namespace kotena {
namespace {

// The window's sizes: a 488 x 296 frame and a 34 x 34 panel give 870 and
// 1435 hundredths; a draw picks one of them and the panel is pushed back
// where it would stick out.
TEST(kotena_picture_test, jump_target_places_and_clamps_the_panel) {
    const QSize frame(488, 296);
    const QSize panel(34, 34);
    struct Case {
        uint32_t draw_top, draw_left;
        QPoint expected;  // left, top
    };
    const Case cases[] = {
        {0, 0, {0, 0}},
        {100, 100, {34, 34}},
        {770, 1334, {453, 261}},  // 261.8 and 453.56
        {771, 1335, {453, 262}},  // 262.14: the panel's bottom on the frame's edge
        {773, 1338, {454, 262}},  // 262.82 and 454.92: the last draws that fit
        {774, 1339, {454, 262}},  // 263.16 and 455.26: pushed back to the edge
        {869, 1434, {454, 262}},  // the largest draws: 295 and 487 pushed back
        {870, 1435, {0, 0}},      // the modulo wraps
        {920, 1485, {17, 17}},
        {4294967295u, 4294967295u, {277, 5}},  // remainders 815 and 15
    };
    for (const Case& c : cases)
        EXPECT_EQ(jump_target(frame, panel, c.draw_top, c.draw_left), c.expected)
            << "draws " << c.draw_top << ", " << c.draw_left;
}

TEST(kotena_picture_test, a_frame_smaller_than_the_panel_keeps_it_at_the_far_edge) {
    // 20 * 100 / 34 = 58 hundredths; every place sticks out, so the panel
    // goes to 20 - 34 = -14 as the rule says.
    EXPECT_EQ(jump_target(QSize(20, 20), QSize(34, 34), 57, 57), QPoint(-14, -14));
    // An empty panel has no hundredths: it stays at 0.
    EXPECT_EQ(jump_target(QSize(488, 296), QSize(0, 0), 12345, 678), QPoint(0, 0));
}

TEST(kotena_picture_test, the_seven_frames_differ_one_from_the_next) {
    for (int n = 0; n < PICTURE_FRAME_COUNT; ++n) {
        const QImage frame = picture_frame(n).toImage();
        const QImage next = picture_frame((n + 1) % PICTURE_FRAME_COUNT).toImage();
        EXPECT_EQ(frame.size(), QSize(PICTURE_FRAME_SIZE, PICTURE_FRAME_SIZE));
        EXPECT_NE(frame, next) << "frames " << n << " and " << (n + 1) % PICTURE_FRAME_COUNT;
    }
}

}  // namespace
}  // namespace kotena
