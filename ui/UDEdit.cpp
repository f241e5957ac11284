#include "ui/UDEdit.h"

#include <QColor>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QTextBlock>
#include <cerrno>

#include "platform/file_ops.h"
#include "platform/text_lines.h"
#include "ui/Dialogs.h"
#include "ui/caret_text.h"
#include "ui/system_reason.h"
#include "ui/ui_setup.h"
#include "ui/ui_text.h"

namespace {

constexpr int form_width = 769;
constexpr int form_height = 508;

// A line as it was loaded. A line whose text is still the one shown at load
// is saved as these bytes, so that bytes CP932 cannot decode, and characters
// CP932 holds twice (NEC and IBM forms), come back as they were.
struct Loaded_line : QTextBlockUserData {
    Loaded_line(std::string bytes_, QString shown_) : bytes(std::move(bytes_)), shown(std::move(shown_)) {}
    std::string bytes;
    QString shown;
};

// The save dialog adds the suffix to a name typed without one; a dialog of
// the desktop may not, so the rule is kept here too.
QString with_default_suffix(const QString& path, const QString& suffix) {
    if (QFileInfo(path).fileName().contains(QChar(u'.'))) return path;
    return path + QChar(u'.') + suffix;
}

// Writes the file whole or not at all, on the disk before it replaces the
// old one. Returns 0 on success, else the errno of the failure.
int write_whole_file(const QString& path, const std::string& bytes, kotena::File_ops& ops) {
    errno = 0;
    if (kotena::write_file_atomically(kotena::local_path(path), bytes, kotena::Durability::teachers_data, ops))
        return 0;
    return errno != 0 ? errno : EIO;
}

const QString prn_filter = QStringLiteral("コテナデータ(*.prn)");
const QString csv_filter = QStringLiteral("CSV ファイル(*.csv)");
const QString any_filter = QStringLiteral("すべてのファイル(*)");

QPushButton* make_button(const QString& name, const QString& caption, const QColor& colour, const QString& hint,
                         QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(kotena::form_font(QStringLiteral("ＭＳ Ｐ明朝"), 19, true));
    // The colour of an enabled button only: a disabled one keeps the
    // style's grey, so that it looks disabled.
    QPalette palette = button->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText, colour);
    button->setPalette(palette);
    button->setToolTip(hint);
    return button;
}

}  // namespace

TForm3::TForm3(kotena::Dialogs& dialogs, kotena::File_ops& file_ops, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), file_ops_(file_ops) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("コテナデータの入力・編集・保存"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(form_width, form_height);
    setFont(kotena::form_font(QStringLiteral("ＭＳ Ｐ明朝"), 19));
    createButtons();
    createPositionBoxes();
    createText();
    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm3::BitBtn3Click);
}

void TForm3::enableInputAndSave() {
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
}

void TForm3::setScoreFile(const QString& path) { score_file_ = path; }

void TForm3::reject() { BitBtn3Click(); }

void TForm3::BitBtn1Click() {
    RichEdit1->clear();
    RichEdit1->document()->setModified(false);
    file_name_.clear();
    encoding_ = kotena::Text_encoding::shift_jis;
    end_mark_ = false;
    kotena::File_dialog_options options;
    options.filter = QStringList{prn_filter, csv_filter, any_filter}.join(QStringLiteral(";;"));
    // The file just processed is the one to correct, so it is offered first.
    if (!score_file_.isEmpty()) {
        const QFileInfo score_file(score_file_);
        options.folder = score_file.absolutePath();
        options.selected_filter = csv_filter;
        options.preset_name = score_file.fileName();
    }
    const QString chosen = dialogs_.open_file(this, options);
    if (chosen.isEmpty()) return;
    file_name_ = QFileInfo(chosen).fileName();
    // The file is read by its bare name in its own folder, which the dialog
    // has made current; a folder that cannot be entered counts as a failed open.
    if (!kotena::enter_folder_of(kotena::local_path(chosen))) return;
    const std::string name = kotena::local_path(file_name_);
    const kotena::Text_encoding encoding = kotena::detect_text_encoding(name);
    const auto text = kotena::read_text_lines(name, encoding);
    if (!text) return;
    encoding_ = encoding;
    loadLines(*text);
    BitBtn2->setEnabled(true);
}

void TForm3::BitBtn2Click() {
    const std::optional<std::string> bytes = textToSave();
    if (!bytes) return;
    kotena::File_dialog_options options;
    options.filter = QStringLiteral("コテナデータ(*.csv)");
    options.preset_name = file_name_;
    options.default_suffix = QStringLiteral("csv");
    options.confirm_overwrite = true;
    const QString chosen = dialogs_.save_file(this, options);
    if (chosen.isEmpty()) return;
    const QString path = with_default_suffix(chosen, options.default_suffix);
    if (const int error = write_whole_file(path, *bytes, file_ops_)) {
        dialogs_.warning(this, QStringLiteral("保存エラー"),
                         QStringLiteral("ファイル%1を作成できない。\n%2")
                             .arg(kotena::quoted_path(path), kotena::system_reason(error)));
        return;
    }
    RichEdit1->document()->setModified(false);
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    emit saved();
    // データ処理 is now off and the error viewer still lists the old faults:
    // say what comes next.
    dialogs_.message(this, QStringLiteral("保存"),
                     QStringLiteral("保存しました。ファイル → 開く で開き直してから、データ処理を行ってください。"));
}

void TForm3::BitBtn3Click() {
    if (!mayDiscardText()) return;
    RichEdit1->clear();
    RichEdit1->document()->setModified(false);
    encoding_ = kotena::Text_encoding::shift_jis;
    end_mark_ = false;
    QDialog::reject();
}

void TForm3::loadLines(const kotena::Text_lines& text) {
    const std::vector<std::string>& lines = text.lines;
    end_mark_ = text.end_mark;
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) shown << kotena::line_to_display(line, encoding_);
    RichEdit1->setPlainText(shown.join(QChar(u'\n')));
    RichEdit1->document()->setModified(false);
    // An empty file leaves no line to remember; one empty line does.
    if (lines.empty() || RichEdit1->document()->blockCount() != static_cast<int>(lines.size())) return;
    QTextBlock block = RichEdit1->document()->firstBlock();
    for (size_t i = 0; i < lines.size(); ++i, block = block.next())
        block.setUserData(new Loaded_line(lines[i], shown[static_cast<qsizetype>(i)]));
}

std::optional<std::string> TForm3::textToSave() {
    const QTextDocument* document = RichEdit1->document();
    const QTextBlock first = document->firstBlock();
    std::string bytes(encoding_ == kotena::Text_encoding::utf8_with_bom ? kotena::UTF8_BOM : "");
    const std::string end_mark = end_mark_ ? "\x1A" : "";
    if (document->blockCount() == 1 && first.text().isEmpty() && first.userData() == nullptr) return bytes + end_mark;
    QStringList bad_lines;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const auto* loaded = static_cast<const Loaded_line*>(block.userData());
        if (loaded != nullptr && block.text() == loaded->shown) {
            bytes += loaded->bytes;
        } else if (auto encoded = kotena::line_from_display(block.text(), encoding_)) {
            bytes += *encoded;
        } else {
            bad_lines << QString::number(block.blockNumber() + 1);
        }
        bytes += "\r\n";
    }
    if (bad_lines.isEmpty()) return bytes + end_mark;
    dialogs_.warning(this, QStringLiteral("保存エラー"),
                     QStringLiteral("次の行に Shift-JIS で書けない文字があるので、保存しなかった。\n%1 行目")
                         .arg(bad_lines.join(QStringLiteral("、"))));
    return std::nullopt;
}

bool TForm3::mayDiscardText() {
    if (!RichEdit1->document()->isModified()) return true;
    return dialogs_.yes_or_no(this, QStringLiteral("確認"),
                              QStringLiteral("変更が保存されていない。破棄して戻りますか？"));
}

void TForm3::createButtons() {
    BitBtn3 = make_button(QStringLiteral("BitBtn3"), QStringLiteral("戻る"), QColor(0, 0, 128),
                          QStringLiteral("初期画面に戻ろうよ。"), this);
    BitBtn3->setGeometry(6, 6, 96, 40);
    BitBtn1 =
        make_button(QStringLiteral("BitBtn1"), QStringLiteral("入力"), Qt::blue, QStringLiteral("入力するよ。"), this);
    BitBtn1->setGeometry(108, 6, 96, 40);
    BitBtn2 =
        make_button(QStringLiteral("BitBtn2"), QStringLiteral("保存"), Qt::red, QStringLiteral("保存ですよ。"), this);
    BitBtn2->setGeometry(210, 6, 96, 40);
    BitBtn2->setCursor(Qt::PointingHandCursor);
    BitBtn2->setEnabled(false);
}

void TForm3::createPositionBoxes() {
    Label1 = new QLabel(QStringLiteral("行：列"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(kotena::form_font(QStringLiteral("ＭＳ Ｐ明朝"), 19, true));
    Label1->setStyleSheet(QStringLiteral("color: blue; background: yellow;"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(520, 12, 80, 28);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setGeometry(606, 12, 64, 28);

    Label2 = new QLabel(QStringLiteral("："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(672, 12, 20, 28);

    // Typing here is allowed and changes nothing.
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(694, 12, 64, 28);
}

void TForm3::createText() {
    RichEdit1 = new kotena::Caret_text(Edit1, Edit2, this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setFont(kotena::form_font(QStringLiteral("ＭＳ 明朝"), 16));
    RichEdit1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: lime; }"));
    RichEdit1->setGeometry(6, 54, 756, 445);
}
