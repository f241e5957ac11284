/*
 * Shows the program's name and version, and hides a picture that a right click on the bare form
 * reveals: animated once Alt has been pressed, still once Ctrl has. Key presses reach FormKeyDown
 * from the form and, through the event filter, from its controls; they set flags that the next
 * click on the form uses up. Hiding the dialog puts it back to its plain state. createMemo has to
 * run first, since it works out below_memo_, by which everything under the memo is moved down.
 */
#include "ui/UVersion.h"

#include <QFrame>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "ui/ui_setup.h"

namespace {

constexpr int form_height = 146;
constexpr int memo_height = 107;
// The width until the first resetWindow, which leaves plain_width instead.
constexpr int design_width = 275;
constexpr int plain_width = 280;
constexpr int revealed_width = 366;
// Timer intervals in milliseconds: 100 draws about ten frames a second, and the speed buttons move
// between 5 and 200.
constexpr int start_interval = 100;
constexpr int interval_step = 5;
constexpr int shortest_interval = 5;
constexpr int longest_interval = 200;

// The explicit hide keeps the button out of sight when the dialog is shown; only revealPictures
// shows it.
QPushButton* make_speed_button(const QString& name, const QString& caption, const QString& hint, QPoint at,
                               QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(at.x(), at.y(), 36, 21);
    button->hide();
    return button;
}

}  // namespace

TForm5::TForm5(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("『コテナ』 について"));
    // No system menu, so the title bar carries no button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(kotena::form_font(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    move(344, 171);
    createMemo();
    createPicturePanel();
    createButtons();
    setFixedSize(design_width, form_height + below_memo_);
    createImageList();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(start_interval);
    connect(Timer1, &QTimer::timeout, this, &TForm5::Timer1Timer);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm5::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
    // Comes after all controls are made, as the search finds only those that exist; it goes down
    // to nested ones such as Memo1 in Panel1. Without the filter, a key that the focused control
    // accepts would never reach the form.
    for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);
}

// Only watches: the control still gets its key. A key the control ignores climbs on to
// keyPressEvent and is counted twice, which changes nothing, as FormKeyDown only sets flags.
bool TForm5::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) FormKeyDown(*static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void TForm5::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(*event);
    QDialog::keyPressEvent(event);
}

// Presses on a control belong to the control.
void TForm5::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    // A label or frame passes an ignored press up to the form, so the place has to be checked
    // here. childAt skips hidden controls, so the spot of a hidden button counts as bare form.
    if (childAt(event->position().toPoint()) == nullptr) FormMouseDown(event->button());
}

void TForm5::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, as on minimizing, and keeps the picture; a
    // hide by the program, Escape included, resets the form.
    if (!event->spontaneous()) FormHide();
}

void TForm5::BitBtn1Click() {
    resetWindow();
    accept();
}

// A shorter interval is faster: 100 becomes 95, and 5 would become 0, so it wraps round to 200.
void TForm5::Button1Click() {
    const int interval = Timer1->interval() - interval_step;
    Timer1->setInterval(interval < shortest_interval ? longest_interval : interval);
}

// The reverse of Button1Click: 200 would become 205 and wraps round to 5.
void TForm5::Button2Click() {
    const int interval = Timer1->interval() + interval_step;
    Timer1->setInterval(interval > longest_interval ? shortest_interval : interval);
}

// Draws the current frame, then steps on, wrapping to 0 after the last. The interval box is
// refreshed here alone, so a click on a speed button shows in it at the next tick.
void TForm5::Timer1Timer() {
    drawPicture(frame_counter_);
    frame_counter_ = (frame_counter_ + 1) % kotena::about_frame_count;
    Edit1->setText(QString::number(Timer1->interval()));
}

// The key that is pressed counts as held: pressing Alt alone arms the flag.
void TForm5::FormKeyDown(const QKeyEvent& event) {
    if (event.modifiers().testFlag(Qt::AltModifier) || event.key() == Qt::Key_Alt) alt_flag_ = true;
    if (event.modifiers().testFlag(Qt::ControlModifier) || event.key() == Qt::Key_Control) ctrl_flag_ = true;
}

// Any button uses up the flags, so Alt, a left click and then a right click reveal nothing. They
// are cleared last because revealPictures reads them.
void TForm5::FormMouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton) revealPictures();
    alt_flag_ = false;
    ctrl_flag_ = false;
}

void TForm5::FormHide() { resetWindow(); }

// With both flags the still picture wins: its step undoes the animation's.
void TForm5::revealPictures() {
    if (!alt_flag_ && !ctrl_flag_) return;
    setFixedWidth(revealed_width);
    // Only x changes in these moves; y keeps the below_memo_ shift given at creation.
    Panel2->move(272, Panel2->y());
    Edit1->move(328, Edit1->y());
    Button2->move(285, Button2->y());
    Button1->move(244, Button1->y());
    if (alt_flag_) {
        Timer1->start();
        for (QWidget* extra : std::initializer_list<QWidget*>{Panel2, Image1, Button1, Button2, Edit1}) extra->show();
    }
    if (ctrl_flag_) {
        Button1->hide();
        Button2->hide();
        Edit1->hide();
        // An animation may be running from an earlier reveal; its next tick would paint over the
        // still picture.
        Timer1->stop();
        Panel2->show();
        Image1->show();
        drawPicture(kotena::about_still_picture);
    }
}

// The frame counter keeps its value, so the next showing goes on from there.
void TForm5::resetWindow() {
    for (QWidget* extra : std::initializer_list<QWidget*>{Panel2, Image1, Button1, Button2, Edit1}) extra->hide();
    Timer1->setInterval(start_interval);
    Timer1->stop();
    // Otherwise the next animation would show the old picture until its first tick.
    Image1->clear();
    Button1->move(150, Button1->y());
    Button2->move(191, Button2->y());
    Edit1->move(234, Edit1->y());
    Panel2->move(170, Panel2->y());
    setFixedWidth(plain_width);
}

// The index must lie within ImageList1, as nothing checks it. The canvas is filled first, so the
// window colour shows wherever the picture is transparent or smaller than the label.
void TForm5::drawPicture(int index) {
    QPixmap canvas(Image1->size());
    canvas.fill(palette().color(QPalette::Window));
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, ImageList1[static_cast<size_t>(index)]);
    painter.end();
    Image1->setPixmap(canvas);
}

void TForm5::createMemo() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);

    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    QFont font = kotena::form_font(QStringLiteral("ＭＳ Ｐゴシック"), 19, true);
    font.setItalic(true);
    Memo1->setFont(font);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: fuchsia; color: black; }"));
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(
        QStringLiteral("成績処理システム\n"
                       "自分の位置が\n"
                       " 『コテナ』 Ver.4.00\n"
                       "(C) コテナ開発室\n"
                       "作：コテナ開発室 一同"));
    // Every line whole: with the form's fonts the five lines are taller than
    // the designed memo, so it and what lies below it move down.
    const int lines_height = Memo1->document()->blockCount() * Memo1->fontMetrics().lineSpacing() +
                             2 * static_cast<int>(std::ceil(Memo1->document()->documentMargin())) +
                             2 * Memo1->frameWidth();
    // With a line spacing of 24, a margin of 4 and a frame of 1, five lines need 120 + 8 + 2 =
    // 130, so below_memo_ is 23 and BitBtn1 moves from 118 to 141. Lines that fit within 107 give
    // 0, never a shift upwards.
    below_memo_ = std::max(0, lines_height - memo_height);
    Memo1->setGeometry(3, 5, 260, memo_height + below_memo_);
    Panel1->setGeometry(0, 0, 267, 116 + below_memo_);
}

void TForm5::createPicturePanel() {
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setGeometry(168, 0, 85, 117 + below_memo_);
    Panel2->hide();

    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Keeps its size whatever below_memo_ is; drawPicture makes its canvas this large.
    Image1->setGeometry(2, 2, 80, 119);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->hide();
}

void TForm5::createButtons() {
    BitBtn1 = new QPushButton(QStringLiteral("戻る"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFont(kotena::form_font(QStringLiteral("ＭＳ Ｐゴシック"), 16, true));
    BitBtn1->setStyleSheet(QStringLiteral("color: blue;"));
    BitBtn1->setToolTip(QStringLiteral("読んだかな？"));
    BitBtn1->setGeometry(3, 118 + below_memo_, 54, 24);

    // Of these places only y lasts: revealPictures sets another x before the buttons are seen.
    Button1 = make_speed_button(QStringLiteral("Button1"), QStringLiteral("速く"), QStringLiteral("もっと速く！！"),
                                QPoint(175, 122 + below_memo_), this);
    Button2 = make_speed_button(QStringLiteral("Button2"), QStringLiteral("遅く"), QStringLiteral("もっと遅く！！"),
                                QPoint(216, 122 + below_memo_), this);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    QPalette colours = Edit1->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::Text, colours.color(QPalette::ToolTipText));
    Edit1->setPalette(colours);
    Edit1->setCursor(Qt::PointingHandCursor);
    Edit1->setGeometry(232, 122 + below_memo_, 27, 20);
    Edit1->hide();
}

// Converts every picture once, so a tick only has to paint. The place in the list equals the
// number given to about_picture, which drawPicture's callers rely on.
void TForm5::createImageList() {
    for (size_t i = 0; i < ImageList1.size(); ++i)
        ImageList1[i] = QPixmap::fromImage(kotena::about_picture(static_cast<int>(i)));
}
