// The about box: name and version of the program, and a hidden picture
// panel revealed by a right-button press on the window after a key press
// with Alt (animation) or Ctrl (still picture).
#pragma once

#include <QDialog>
#include <QPixmap>
#include <array>

#include "ui/about_pictures.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TForm5 : public QDialog {
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);

protected:
    // Key presses reach the window before any of its controls.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void BitBtn1Click();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();

private:
    void FormKeyDown(const QKeyEvent& event);
    void FormMouseDown(Qt::MouseButton button);
    void FormHide();
    void revealPictures();
    void resetWindow();
    void drawPicture(int index);

    void createMemo();
    void createPicturePanel();
    void createButtons();
    void createImageList();

    bool alt_flag_ = false;
    bool ctrl_flag_ = false;
    int frame_counter_ = 0;  // next animation picture; kept across showings
    int below_memo_ = 0;     // how far the controls under the memo moved down to make room for its lines

    QFrame* Panel1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    std::array<QPixmap, kotena::about_picture_count> ImageList1;
    QTimer* Timer1 = nullptr;
};
