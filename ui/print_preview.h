// The print preview: the sheets of a print job one under the other, each
// painted only when it comes into view, at the zoom the teacher picks. 印刷
// opens the print dialog (through Dialogs) and prints the sheets and copies
// chosen there. Its numbers are the job's sheets, the numbers the print
// dialog's range takes.
#pragma once

#include <QDialog>
#include <vector>

class QPrinter;
class QSpinBox;

namespace kotena {

class Dialogs;
class Print_job;
class Sheet_view;

// Prints on `printer` the sheets of `job` in the range the print dialog set
// (numbered over the job's sheets; all when no range), laid out on the
// printer's paper, and repeats them for the copies unless the print system
// makes copies itself. Returns false when nothing was printed: the range
// holds no sheet, or the printer could not start or finish.
bool print_job_on(QPrinter& printer, Print_job& job);

class Print_preview : public QDialog {
    Q_OBJECT
public:
    Print_preview(Print_job& job, Dialogs& dialogs, QWidget* parent = nullptr);

    // The sheet in view, 0-based.
    int currentSheet() const;
    void showSheet(int n);

private slots:
    void printClick();

private:
    void createToolBar();
    void updateCurrentSheet(int n);

    Print_job& job_;
    Dialogs& dialogs_;
    Sheet_view* view_ = nullptr;
    QSpinBox* sheet_box_ = nullptr;
};

}  // namespace kotena
