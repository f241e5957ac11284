// The text control of the score-file editor and the manual: a solid block
// caret, and the caret's line and column written into two boxes when a key
// is released or a mouse button pressed in the text (not on other caret moves).
// The editor holds plain text; the manual lays out each paragraph its own way.
#pragma once

#include <QPlainTextEdit>
#include <QTextEdit>

class QLineEdit;

namespace kotena {

// A template cannot be a Q_OBJECT: the handlers are plain members, connected
// by lambdas.
template <class Text_control>
class Caret_text_of : public Text_control {
public:
    Caret_text_of(QLineEdit* line_box, QLineEdit* column_box, QWidget* parent = nullptr);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void RichEdit1KeyUp();
    void RichEdit1MouseDown();
    void RichEdit1SelectionChange();
    void showCaretPosition();

    QLineEdit* line_box_;
    QLineEdit* column_box_;
};

using Caret_text = Caret_text_of<QPlainTextEdit>;
using Caret_rich_text = Caret_text_of<QTextEdit>;

extern template class Caret_text_of<QPlainTextEdit>;
extern template class Caret_text_of<QTextEdit>;

}  // namespace kotena
