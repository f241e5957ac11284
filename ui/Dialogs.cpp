#include "ui/Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kotena {

namespace {

// Wide enough for the size, type and date columns of a typical listing.
constexpr int file_dialog_width = 900;
constexpr int file_dialog_height = 560;

QString run_file_dialog(QWidget* parent, const File_dialog_options& options, QFileDialog::AcceptMode mode) {
    const QString folder = options.folder.isEmpty() ? QDir::currentPath() : options.folder;
    QFileDialog dialog(parent, options.caption, folder, options.filter);
    // Qt's own dialog, which speaks Japanese whatever the desktop's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!options.default_suffix.isEmpty()) dialog.setDefaultSuffix(options.default_suffix);
    if (!options.confirm_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!options.selected_filter.isEmpty()) dialog.selectNameFilter(options.selected_filter);
    if (!options.preset_name.isEmpty()) dialog.selectFile(options.preset_name);
    dialog.resize(file_dialog_width, file_dialog_height);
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

void Dialogs::warning(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::warning(parent, caption, text, QMessageBox::Ok);
}

bool Dialogs::retry_or_cancel(QWidget* parent, const QString& caption, const QString& text) {
    return QMessageBox::warning(parent, caption, text, QMessageBox::Retry | QMessageBox::Cancel) ==
           QMessageBox::Retry;
}

bool Dialogs::yes_or_no(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

Dialogs& system_dialogs() {
    static Dialogs dialogs;
    return dialogs;
}

}  // namespace kotena
