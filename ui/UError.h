// The error viewer: the faults of the last processing runs, read from the
// error log "Error.txt" of the current folder each time the window opens,
// each entry that names a line of the score file followed by that line.
#pragma once

#include <QDialog>

#include "ui/entry_lines.h"

class QPlainTextEdit;
class QPushButton;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    // The score file of the last processing run, whose lines the entries name.
    void setScoreFile(const kotena::Logged_score_file& file);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void FormShow();
    void Button1Click();

private:
    void createControls();

    kotena::Logged_score_file score_file_;

    QPushButton* Button1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
};
