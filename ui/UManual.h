// The manual viewer: the user manual built into the program, read-only, with
// the caret's line and column on view.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace kotena {
template <class>
class Caret_text_of;
using Caret_rich_text = Caret_text_of<QTextEdit>;
}  // namespace kotena

class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

private slots:
    void BitBtn1Click();

private:
    void createButton();
    void createPositionBoxes();
    void createText();
    // The manual, each line laid out as prose or kept whole.
    void fillText();

    QPushButton* BitBtn1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    kotena::Caret_rich_text* RichEdit1 = nullptr;
};
