// The manual viewer: the user manual built into the program, read-only, with
// the caret's line and column on view.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kotena {
class Caret_text;
}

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

    QPushButton* BitBtn1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    kotena::Caret_text* RichEdit1 = nullptr;
};
