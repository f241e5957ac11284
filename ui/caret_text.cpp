#include "ui/caret_text.h"

#include <QLineEdit>

namespace kotena {

namespace {
constexpr int block_caret_width = 8;
}

template <class Text_control>
Caret_text_of<Text_control>::Caret_text_of(QLineEdit* line_box, QLineEdit* column_box, QWidget* parent)
    : Text_control(parent), line_box_(line_box), column_box_(column_box) {
    this->setLineWrapMode(Text_control::NoWrap);
    this->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    this->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QObject::connect(this, &Text_control::cursorPositionChanged, this, [this] { RichEdit1SelectionChange(); });
    QObject::connect(this, &Text_control::selectionChanged, this, [this] { RichEdit1SelectionChange(); });
    RichEdit1SelectionChange();
}

// Both events are handled by the control first, so the boxes show where the
// caret went, not where it was.
template <class Text_control>
void Caret_text_of<Text_control>::keyReleaseEvent(QKeyEvent* event) {
    Text_control::keyReleaseEvent(event);
    RichEdit1KeyUp();
}

template <class Text_control>
void Caret_text_of<Text_control>::mousePressEvent(QMouseEvent* event) {
    Text_control::mousePressEvent(event);
    RichEdit1MouseDown();
}

template <class Text_control>
void Caret_text_of<Text_control>::RichEdit1KeyUp() {
    showCaretPosition();
}

template <class Text_control>
void Caret_text_of<Text_control>::RichEdit1MouseDown() {
    showCaretPosition();
}

// Qt draws the caret as tall as the line; only its width is ours to set.
template <class Text_control>
void Caret_text_of<Text_control>::RichEdit1SelectionChange() {
    this->setCursorWidth(block_caret_width);
}

template <class Text_control>
void Caret_text_of<Text_control>::showCaretPosition() {
    const QTextCursor caret = this->textCursor();
    line_box_->setText(QString::number(caret.blockNumber() + 1));
    column_box_->setText(QString::number(caret.positionInBlock() + 1));
}

template class Caret_text_of<QPlainTextEdit>;
template class Caret_text_of<QTextEdit>;

}  // namespace kotena
