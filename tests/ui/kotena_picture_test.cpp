#include "ui/kotena_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <vector>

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
        {0, 0, {0, 0}},          {100, 100, {34, 34}},
        {770, 1334, {453, 261}},  // 261.8 and 453.56
        {771, 1335, {453, 262}},  // 262.14: the panel's bottom on the frame's edge
        {773, 1338, {454, 262}},  // 262.82 and 454.92: the last draws that fit
        {774, 1339, {454, 262}},  // 263.16 and 455.26: pushed back to the edge
        {869, 1434, {454, 262}},  // the largest draws: 295 and 487 pushed back
        {870, 1435, {0, 0}},      // the modulo wraps
        {920, 1485, {17, 17}},   {4294967295u, 4294967295u, {277, 5}},  // remainders 815 and 15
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

// Draws from a list, in order.
std::function<uint32_t()> draws(std::vector<uint32_t> values) {
    return [values = std::move(values), next = size_t(0)]() mutable { return values.at(next++ % values.size()); };
}

TEST(kotena_picture_test, the_panel_is_drawn_again_off_the_area_to_keep_clear) {
    const QSize frame(488, 296);
    const QSize panel(34, 34);
    const QRect red_panel(404, 184, 76, 96);
    struct Case {
        const char* what;
        std::vector<uint32_t> draws;  // top, left, top, left, ...
        QPoint expected;
    };
    const Case cases[] = {
        {"clear at once", {100, 100}, {34, 34}},
        {"on it, then clear", {600, 1300, 100, 100}, {34, 34}},  // 204, 442 lies on the red panel
        {"touching its corner", {450, 1100, 0, 0}, {0, 0}},      // 153, 374: rows 153..186, columns 374..407
        {"beside it", {450, 1087}, {369, 153}},                  // columns 369..402 stop short of 404
        // Every draw on it: the panel goes to its left, at the last top.
        {"always on it", {600, 1300}, {370, 204}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jump_target_off(frame, panel, red_panel, draws(c.draws)), c.expected) << c.what;

    // No room on the left of an area at the frame's left edge: its right.
    EXPECT_EQ(jump_target_off(frame, panel, QRect(0, 0, 20, 296), draws({100, 10})), QPoint(20, 34));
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
