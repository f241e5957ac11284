// The error viewer: the faults of the last processing runs, read from the
// error log "Error.txt" of the current folder each time the window opens.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void FormShow();
    void Button1Click();

private:
    void createControls();

    QPushButton* Button1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
};
