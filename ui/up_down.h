// Spin buttons beside a read-only edit: they, and the arrow keys in the
// edit, step the number the edit shows between fixed bounds, stopping at
// either end.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kotena {

class Up_down : public QWidget {
    Q_OBJECT
public:
    Up_down(QLineEdit* buddy, int min, int max, int position, QWidget* parent);
    int position() const { return position_; }
    void step(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* buddy_;
    int min_;
    int max_;
    int position_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace kotena
