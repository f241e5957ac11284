// Every message box and file dialog of the program goes through this seam,
// so that tests drive the real windows without blocking on a modal box.
#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace kotena {

class Print_job;

struct File_dialog_options {
    QString caption;
    QString filter;           // Qt form, several joined by ";;": "コテナデータ(*.csv)"
    QString selected_filter;  // the one chosen at start; empty for the first
    QString folder;           // where the dialog starts; empty for the current directory
    QString preset_name;      // the file name shown at start
    QString default_suffix;   // appended to a name typed without one; empty for none
    bool confirm_overwrite = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen file's full path, or an empty string when cancelled.
    virtual QString open_file(QWidget* parent, const File_dialog_options& options);
    virtual QString save_file(QWidget* parent, const File_dialog_options& options);
    // A box with an OK button that tells of a step done (information icon).
    virtual void message(QWidget* parent, const QString& caption, const QString& text);
    // A box with an OK button that tells of a failure (warning icon).
    virtual void warning(QWidget* parent, const QString& caption, const QString& text);
    // A box with 再試行 and キャンセル; true when the user asks to retry.
    virtual bool retry_or_cancel(QWidget* parent, const QString& caption, const QString& text);
    // A box with はい and いいえ; true for はい. いいえ is the default button,
    // so Enter or Esc keep things as they are.
    virtual bool yes_or_no(QWidget* parent, const QString& caption, const QString& text);
    // A list of `items` to choose one from, the first chosen at start.
    // Returns the index chosen, or -1 when cancelled.
    virtual int choose(QWidget* parent, const QString& caption, const QString& label, const QStringList& items);
    // The print preview of `job` (ui/print_preview.h); its 印刷 asks
    // print_setup, then prints.
    virtual void print_preview(QWidget* parent, Print_job& job);
    // Qt's print dialog on `printer` for `sheets` sheets: printer, paper,
    // range and copies. True when the user asks to print.
    virtual bool print_setup(QWidget* parent, QPrinter& printer, int sheets);
};

// The real dialogs.
Dialogs& system_dialogs();

}  // namespace kotena
