/*
 * Steps a number with two buttons or the arrow keys and writes it into a line edit. Both ways go
 * through step, and the number is kept here: the edit's text is written but never read back.
 */
#include "ui/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kotena {

// Needs min no greater than max, as std::clamp requires. A start outside the bounds is moved to
// the nearer one.
Up_down::Up_down(QLineEdit* buddy, int min, int max, int position, QWidget* parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max), position_(std::clamp(position, min, max)) {
    auto make_button = [this](const char* name, Qt::ArrowType arrow) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        // Clicking a button leaves the focus in the edit, so the arrow keys go on working.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        return button;
    };
    up_ = make_button("Up", Qt::UpArrow);
    down_ = make_button("Down", Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    buddy_->setText(QString::number(position_));
    buddy_->installEventFilter(this);
}

bool Up_down::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            // Returning true keeps the key from the edit; other keys pass through.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Up_down::step(int delta) {
    // With bounds 1 to 10, a step up from 10 gives 11 and is cut back to 10.
    position_ = std::clamp(position_ + delta, min_, max_);
    buddy_->setText(QString::number(position_));
}

}  // namespace kotena
