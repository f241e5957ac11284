/*
 * Drives the about window with key and mouse events and checks which extras appear, where they
 * stand and how the timer runs. A key click with Alt or Ctrl leaves a flag in the window, and the
 * next right press on its bare surface acts on it: Alt starts the animation, Ctrl shows the still
 * picture. Animation steps are called directly, so the expected frame does not depend on elapsed
 * time. Hiding the window restores its plain layout and the interval, yet keeps the place in the
 * animation.
 */
#include "ui/UVersion.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <vector>

#include "ui/about_pictures.h"

namespace kotena {
namespace {

// A point of the window's own surface, between 戻る and the hidden buttons.
const QPoint bare_surface(100, 132);

// Each test starts with a fresh window, already shown. Its helpers are the two halves of a
// gesture, the animation step and readings of the visible state.
class About_box : public ::testing::Test {
protected:
    About_box() { form.show(); }

    // The default type is enough for position and visibility; name the real class to reach its own
    // methods. The result is null when name or type does not match.
    template <typename T = QWidget>
    T* control(const char* name) {
        return form.findChild<T*>(name);
    }
    QTimer* timer() { return form.findChild<QTimer*>("Timer1"); }

    // Only the key event carries the modifiers. The press that follows is sent without any, so the
    // window has to remember them in between.
    void key_with(Qt::KeyboardModifiers held, QWidget* target = nullptr) {
        QTest::keyClick(target != nullptr ? target : &form, Qt::Key_A, held);
    }
    void press(Qt::MouseButton button) { QTest::mouseClick(&form, button, {}, bare_surface); }
    // Called by name through Qt's meta-object system, so Timer1Timer must remain a slot or an
    // invokable method.
    void tick() { QMetaObject::invokeMethod(&form, "Timer1Timer"); }

    // The visibility of the extras, in the order panel, picture, 速く, 遅く, interval box.
    std::vector<bool> extras() {
        // The order must match the three vectors below. isVisible is also false for a control
        // whose window is hidden, so read this only while the form is shown.
        return {control("Panel2")->isVisible(), control("Image1")->isVisible(), control("Button1")->isVisible(),
                control("Button2")->isVisible(), control("Edit1")->isVisible()};
    }
    // Equal images need the same size and format, so the label's pixmap is cut to the picture size
    // and converted before it is compared with about_picture.
    QImage shown_picture() {
        return control<QLabel>("Image1")
            ->pixmap()
            .toImage()
            .copy(0, 0, about_picture_width, about_picture_height)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    TForm5 form;
};

const std::vector<bool> plain = {false, false, false, false, false};
const std::vector<bool> animation = {true, true, true, true, true};
// The still picture comes with the panel but without the speed buttons and the interval box, which
// serve the animation only.
const std::vector<bool> still = {true, true, false, false, false};

TEST_F(About_box, shows_the_name_and_version) {
    const QStringList lines = control<QPlainTextEdit>("Memo1")->toPlainText().split(QChar(u'\n'));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("成績処理システム"));
    EXPECT_EQ(lines[1], QStringLiteral("自分の位置が"));
    EXPECT_EQ(lines[2], QStringLiteral(" 『コテナ』 Ver.4.00"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("『コテナ』 について"));

    // The last line shows whole, clear of the memo's border.
    auto* memo = control<QPlainTextEdit>("Memo1");
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    EXPECT_LE(memo->cursorRect(end).bottom(), memo->viewport()->height() - 2);
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0) << "the first line is not scrolled away";
    // bottom() is the last pixel row inside the button, hence the comparison with height() - 1,
    // the last row of the window.
    EXPECT_LE(control("BitBtn1")->geometry().bottom(), form.height() - 1);
}

TEST_F(About_box, the_key_and_button_gestures_reveal_the_pictures) {
    struct Case {
        const char* what;
        Qt::KeyboardModifiers held;
        Qt::MouseButton button;
        std::vector<bool> visible;
        bool timer_on;
    };
    // The last case fixes the precedence: with both keys held, Ctrl wins and the timer stays off.
    const std::vector<Case> cases = {
        {"right press alone", Qt::NoModifier, Qt::RightButton, plain, false},
        {"Alt, left press", Qt::AltModifier, Qt::LeftButton, plain, false},
        {"Alt, right press", Qt::AltModifier, Qt::RightButton, animation, true},
        {"Ctrl, right press", Qt::ControlModifier, Qt::RightButton, still, false},
        {"Ctrl and Alt, right press", Qt::ControlModifier | Qt::AltModifier, Qt::RightButton, still, false},
    };
    for (const Case& c : cases) {
        // Hiding restores the plain layout and stops the timer, so no case inherits the pictures
        // of the one before.
        form.hide();
        form.show();
        key_with(c.held);
        press(c.button);
        EXPECT_EQ(extras(), c.visible) << c.what;
        EXPECT_EQ(timer()->isActive(), c.timer_on) << c.what;
        EXPECT_EQ(form.width(), c.visible == plain ? 280 : 366) << c.what;
    }
}

TEST_F(About_box, a_press_clears_the_flags) {
    key_with(Qt::AltModifier);
    // The left press reveals nothing but uses up the Alt flag, so the right press after it finds
    // none.
    press(Qt::LeftButton);
    press(Qt::RightButton);
    EXPECT_EQ(extras(), plain);

    key_with(Qt::AltModifier);
    press(Qt::RightButton);
    press(Qt::RightButton);  // flags gone: stays as it is
    EXPECT_EQ(extras(), animation);
}

TEST_F(About_box, keys_reach_the_window_before_its_controls_and_presses_on_controls_do_not_count) {
    // Ctrl+A is taken by the memo (select all) and never passed on to the window.
    key_with(Qt::ControlModifier, control("Memo1"));
    QTest::mouseClick(control("Memo1"), Qt::RightButton);
    EXPECT_EQ(extras(), plain);
    // The earlier key click is still remembered: the window noted Ctrl although the memo took the
    // key, and the press on the memo did not clear it.
    press(Qt::RightButton);
    EXPECT_EQ(extras(), still);
}

TEST_F(About_box, animation_and_still_picture_switch_into_each_other) {
    key_with(Qt::AltModifier);
    press(Qt::RightButton);
    // In the widened window the panel stands 102 pixels right of its resting place (170 to 272),
    // the buttons and the interval box 94 (150 to 244, for example).
    EXPECT_EQ(control("Panel2")->x(), 272);
    EXPECT_EQ(control("Button1")->x(), 244);
    EXPECT_EQ(control("Button2")->x(), 285);
    EXPECT_EQ(control("Edit1")->x(), 328);
    // Raises the interval from 100 to 105, a value that must survive the detour through the still
    // picture.
    control<QPushButton>("Button2")->click();

    key_with(Qt::ControlModifier);
    press(Qt::RightButton);
    EXPECT_EQ(extras(), still);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(shown_picture(), about_picture(about_still_picture));

    key_with(Qt::AltModifier);
    press(Qt::RightButton);
    EXPECT_EQ(extras(), animation);
    EXPECT_EQ(timer()->interval(), 105);  // the interval it had
}

TEST_F(About_box, the_speed_buttons_step_by_five_and_wrap_around) {
    key_with(Qt::AltModifier);
    press(Qt::RightButton);
    auto* faster = control<QPushButton>("Button1");
    auto* slower = control<QPushButton>("Button2");
    // The interval starts at 100, so 19 clicks bring it to 5, the lowest value. One more would
    // give 0 and wraps to 200 instead; from there one click on the slower button wraps back to 5.
    for (int press = 1; press <= 19; ++press) {
        faster->click();
        EXPECT_EQ(timer()->interval(), 100 - 5 * press);
    }
    faster->click();
    EXPECT_EQ(timer()->interval(), 200);
    slower->click();
    EXPECT_EQ(timer()->interval(), 5);
    slower->click();
    EXPECT_EQ(timer()->interval(), 10);
}

TEST_F(About_box, each_tick_shows_the_next_picture_and_the_interval) {
    key_with(Qt::AltModifier);
    press(Qt::RightButton);
    // Moves the interval to 95, so the box checked at the end cannot pass by showing the starting
    // value.
    control<QPushButton>("Button1")->click();
    for (int frame = 0; frame < about_frame_count; ++frame) {
        tick();
        EXPECT_EQ(shown_picture(), about_picture(frame)) << "frame " << frame;
    }
    // One tick after the last frame starts again at picture 0.
    tick();
    EXPECT_EQ(shown_picture(), about_picture(0));
    EXPECT_EQ(control<QLineEdit>("Edit1")->text(), QStringLiteral("95"));
}

TEST_F(About_box, closing_resets_the_window_but_the_animation_goes_on_where_it_stopped) {
    key_with(Qt::AltModifier);
    press(Qt::RightButton);
    control<QPushButton>("Button2")->click();
    tick();
    tick();
    tick();                                    // pictures 0, 1, 2
    control<QPushButton>("BitBtn1")->click();  // 戻る
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(timer()->interval(), 100);
    EXPECT_FALSE(timer()->isActive());

    form.show();
    EXPECT_EQ(extras(), plain);
    EXPECT_EQ(form.width(), 280);
    EXPECT_EQ(control("Panel2")->x(), 170);
    EXPECT_EQ(control("Button1")->x(), 150);
    EXPECT_EQ(control("Button2")->x(), 191);
    EXPECT_EQ(control("Edit1")->x(), 234);
    EXPECT_TRUE(control<QLabel>("Image1")->pixmap().isNull());

    key_with(Qt::AltModifier);
    press(Qt::RightButton);
    tick();
    // Pictures 0 to 2 were shown before closing, so the first tick after reopening shows 3.
    EXPECT_EQ(shown_picture(), about_picture(3));

    form.hide();  // any hide resets, not only 戻る
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(form.width(), 280);
}

TEST(about_pictures_test, every_animation_frame_differs_from_its_neighbours) {
    for (int i = 0; i < about_picture_count; ++i) {
        const QImage picture = about_picture(i);
        EXPECT_EQ(picture.size(), QSize(about_picture_width, about_picture_height)) << i;
        // The index wraps, so the last picture is compared with the first.
        EXPECT_NE(picture, about_picture((i + 1) % about_picture_count)) << i;
    }
    // An index just past the end gives a null image.
    EXPECT_TRUE(about_picture(about_picture_count).isNull());
}

}  // namespace
}  // namespace kotena
