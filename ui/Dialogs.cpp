/*
 * Shows the program's modal dialogs with Qt widgets and reduces each user's answer to a plain
 * value: a path, a bool or an index. Opening and saving share one routine, told apart by the
 * accept mode, and the two OK boxes share another. The preview receives this same object along
 * with the job, so a subclass that overrides only print_setup still answers for the real preview.
 */
#include "ui/Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>

#include "ui/print_preview.h"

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
    // Opening accepts only a file that exists; saving must also accept a name that does not exist
    // yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!options.default_suffix.isEmpty()) dialog.setDefaultSuffix(options.default_suffix);
    // Qt asks before replacing a file unless told not to, so a caller that leaves
    // confirm_overwrite at false gets an existing name back with no question asked.
    if (!options.confirm_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!options.selected_filter.isEmpty()) dialog.selectNameFilter(options.selected_filter);
    if (!options.preset_name.isEmpty()) dialog.selectFile(options.preset_name);
    dialog.resize(file_dialog_width, file_dialog_height);
    // The columns' widths are set for English words; the Japanese ones (and
    // dates and sizes) get what they need, and the name the rest.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // The list is found by the object name Qt gives it inside its own dialog; if there is
        // none, the widths stay as Qt set them.
        QHeaderView* header = details->header();
        // A stretched last column would compete with the name column for the spare width.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

// A box with an OK button. Qt wraps a line of about 500 pixels anywhere in
// Japanese text, even in mid-word; a line up to 720 pixels stays whole.
void show_box(QMessageBox::Icon icon, QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    int widest = 0;
    for (const QString& line : text.split(QChar(u'\n')))
        widest = std::max(widest, box.fontMetrics().horizontalAdvance(line));
    // The widest line sets the label's minimum width: lines of 300 and 610 pixels give 610, while
    // one of 900 is held to 720 and may still wrap.
    box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: %1px; }").arg(std::min(widest, 720)));
    box.exec();
}

}  // namespace

QString Dialogs::open_file(QWidget* parent, const File_dialog_options& options) {
    return run_file_dialog(parent, options, QFileDialog::AcceptOpen);
}

QString Dialogs::save_file(QWidget* parent, const File_dialog_options& options) {
    return run_file_dialog(parent, options, QFileDialog::AcceptSave);
}

void Dialogs::message(QWidget* parent, const QString& caption, const QString& text) {
    show_box(QMessageBox::Information, parent, caption, text);
}

void Dialogs::warning(QWidget* parent, const QString& caption, const QString& text) {
    show_box(QMessageBox::Warning, parent, caption, text);
}

bool Dialogs::retry_or_cancel(QWidget* parent, const QString& caption, const QString& text) {
    // Esc counts as Cancel here, so closing the box gives false.
    return QMessageBox::warning(parent, caption, text, QMessageBox::Retry | QMessageBox::Cancel) == QMessageBox::Retry;
}

bool Dialogs::yes_or_no(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // The buttons are custom ones, so the answer is read by comparing the clicked button, not from
    // the value of exec.
    return box.clickedButton() == yes;
}

int Dialogs::choose(QWidget* parent, const QString& caption, const QString& label, const QStringList& items) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // value(0) gives an empty string for an empty list, where indexing would be out of range.
    dialog.setTextValue(items.value(0));
    if (dialog.exec() != QDialog::Accepted) return -1;
    // The index is looked up from the chosen text, so the items must differ: with A, B, B,
    // choosing the last one returns 1.
    return static_cast<int>(items.indexOf(dialog.textValue()));
}

void Dialogs::print_preview(QWidget* parent, Print_job& job) {
    // The preview works on the caller's job by reference, and exec returns only once it has
    // closed.
    Print_preview preview(job, *this, parent);
    preview.exec();
}

bool Dialogs::print_setup(QWidget* parent, QPrinter& printer, int sheets) {
    // The dialog writes the user's choices into the caller's printer, which is then ready to print
    // with.
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, sheets);
    return dialog.exec() == QDialog::Accepted;
}

Dialogs& system_dialogs() {
    // Built on the first call and shared by every caller until the program ends.
    static Dialogs dialogs;
    return dialogs;
}

}  // namespace kotena
