#include "ui/Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace kotena {

namespace {

QString run_file_dialog(QWidget* parent, const File_dialog_options& options, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, options.caption, QDir::currentPath(), options.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!options.default_suffix.isEmpty()) dialog.setDefaultSuffix(options.default_suffix);
    if (!options.confirm_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!options.preset_name.isEmpty()) dialog.selectFile(options.preset_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

QString Dialogs::open_file(QWidget* parent, const File_dialog_options& options) {
    return run_file_dialog(parent, options, QFileDialog::AcceptOpen);
}

QString Dialogs::save_file(QWidget* parent, const File_dialog_options& options) {
    return run_file_dialog(parent, options, QFileDialog::AcceptSave);
}

void Dialogs::message(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::information(parent, caption, text, QMessageBox::Ok);
}

bool Dialogs::retry_or_cancel(QWidget* parent, const QString& caption, const QString& text) {
    return QMessageBox::warning(parent, caption, text, QMessageBox::Retry | QMessageBox::Cancel) ==
           QMessageBox::Retry;
}

Dialogs& system_dialogs() {
    static Dialogs dialogs;
    return dialogs;
}

}  // namespace kotena
