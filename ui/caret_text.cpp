#include "ui/caret_text.h"

#include <QLineEdit>

namespace kotena {

namespace {
constexpr int block_caret_width = 8;
}

Caret_text::Caret_text(QLineEdit* line_box, QLineEdit* column_box, QWidget* parent)
    : QPlainTextEdit(parent), line_box_(line_box), column_box_(column_box) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &Caret_text::RichEdit1SelectionChange);
    connect(this, &QPlainTextEdit::selectionChanged, this, &Caret_text::RichEdit1SelectionChange);
    RichEdit1SelectionChange();
}

// Both events are handled by the control first, so the boxes show where the
// caret went, not where it was.
void Caret_text::keyReleaseEvent(QKeyEvent* event) {
    QPlainTextEdit::keyReleaseEvent(event);
    RichEdit1KeyUp();
}

void Caret_text::mousePressEvent(QMouseEvent* event) {
    QPlainTextEdit::mousePressEvent(event);
    RichEdit1MouseDown();
}

void Caret_text::RichEdit1KeyUp() { showCaretPosition(); }

void Caret_text::RichEdit1MouseDown() { showCaretPosition(); }

// Qt draws the caret as tall as the line; only its width is ours to set.
void Caret_text::RichEdit1SelectionChange() { setCursorWidth(block_caret_width); }

void Caret_text::showCaretPosition() {
    const QTextCursor caret = textCursor();
    line_box_->setText(QString::number(caret.blockNumber() + 1));
    column_box_->setText(QString::number(caret.positionInBlock() + 1));
}

}  // namespace kotena
