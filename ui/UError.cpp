#include "ui/UError.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>

#include "platform/text_lines.h"
#include "ui/ui_setup.h"
#include "ui/ui_text.h"

namespace {
constexpr int form_width = 664;
constexpr int form_height = 397;
}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("エラー箇所の表示"));
    // A title bar without any button: the window closes only by 戻る.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(form_width, form_height);
    setFont(kotena::form_family(QStringLiteral("ＭＳ Ｐゴシック")));
    move(134, 110);
    createControls();
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

// Only a show by the program reloads the log; bringing a visible window to
// the front, or restoring it, shows no new faults.
void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm2::FormShow() {
    Memo1->clear();
    const auto lines = kotena::read_text_lines("Error.txt");
    if (!lines) return;
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(lines->size()));
    for (const std::string& line : *lines) shown << kotena::line_to_display(line);
    Memo1->setPlainText(shown.join(QChar(u'\n')));
}

void TForm2::Button1Click() { hide(); }

void TForm2::createControls() {
    Button1 = new QPushButton(QStringLiteral("戻る"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFont(kotena::form_font(QStringLiteral("ＭＳ Ｐゴシック"), 15, true));
    Button1->setStyleSheet(QStringLiteral("color: navy;"));
    Button1->setToolTip(QStringLiteral("初期画面に戻るぞ。"));
    Button1->setGeometry(8, 8, 75, 30);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: aqua; }"));
    Memo1->setFont(kotena::form_font(QStringLiteral("ＭＳ Ｐゴシック"), 13));
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setGeometry(8, 46, 648, 337);
}
