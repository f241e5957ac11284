// The text control of the score-file editor and the manual: a solid block
// caret, and the caret's line and column written into two boxes when a key
// is released or a mouse button pressed in the text (not on other caret moves).
#pragma once

#include <QPlainTextEdit>

class QLineEdit;

namespace kotena {

class Caret_text : public QPlainTextEdit {
    Q_OBJECT

public:
    Caret_text(QLineEdit* line_box, QLineEdit* column_box, QWidget* parent = nullptr);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void RichEdit1KeyUp();
    void RichEdit1MouseDown();
    void RichEdit1SelectionChange();

private:
    void showCaretPosition();

    QLineEdit* line_box_;
    QLineEdit* column_box_;
};

}  // namespace kotena
