// The score-file editor: load a faulty score file as plain text, correct it
// with the caret's line and column on view, and save it under a new name.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>

#include "platform/file_ops.h"
#include "platform/text_encoding.h"
#include "platform/text_lines.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kotena {
template <class>
class Caret_text_of;
using Caret_text = Caret_text_of<QPlainTextEdit>;
class Dialogs;
}  // namespace kotena

class TForm3 : public QDialog {
    Q_OBJECT

public:
    // The score file is saved through `file_ops` (the system's; tests hand
    // in operations that fail).
    explicit TForm3(kotena::Dialogs& dialogs, kotena::File_ops& file_ops = kotena::system_file_ops(),
                    QWidget* parent = nullptr);

    // After a processing run with faults: 入力 and 保存 become usable, even
    // before anything is loaded.
    void enableInputAndSave();
    // The score file the main window has open (empty for none): 入力 starts
    // beside it, with its name filled in.
    void setScoreFile(const QString& path);

signals:
    // A file was written; the loaded file must be opened anew to be processed.
    void saved();

public slots:
    // Every way of closing the window (Esc, the window's close) goes as 戻る does.
    void reject() override;

private slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    void createButtons();
    void createPositionBoxes();
    void createText();
    void loadLines(const kotena::Text_lines& text);
    // The bytes to save, or nothing after telling the user which lines
    // cannot be written in CP932.
    std::optional<std::string> textToSave();
    // True when nothing unsaved would be lost, or the user agrees to lose it.
    bool mayDiscardText();

    kotena::Dialogs& dialogs_;
    kotena::File_ops& file_ops_;
    QString file_name_;   // bare name of the file loaded last; presets the save dialog
    QString score_file_;  // full path of the main window's score file, or empty
    // The text is saved as it was loaded; a new text is Shift-JIS.
    kotena::Text_encoding encoding_ = kotena::Text_encoding::shift_jis;
    bool end_mark_ = false;  // the loaded file ended in 0x1A, written back after the text

    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    kotena::Caret_text* RichEdit1 = nullptr;
};
