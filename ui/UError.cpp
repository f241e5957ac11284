/*
 * Fills a read-only memo with the error log and puts under an entry that names a line of the score
 * file that line itself. A show started by the program rereads it all: the log's lines are parsed
 * for the line they name, the named lines are fetched from the score file together, and the rows
 * are written in log order. setScoreFile has to come before the show whose entries it explains.
 * Between shows the window keeps just the score file's description, and 戻る hides it, so that the
 * next show takes the same path.
 */
#include "ui/UError.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>
#include <set>
#include <vector>

#include "platform/text_lines.h"
#include "ui/ui_setup.h"
#include "ui/ui_text.h"

namespace {

// The memo spans it with a margin of 8 on both sides: 8 + 648 + 8 = 664.
constexpr int form_width = 664;
constexpr int form_height = 397;

// A line of the score file on one row: its control characters (a tab, a
// lone CR) as their visible symbols.
QString shown_line(const std::string& bytes, kotena::Text_encoding encoding) {
    QString text = kotena::line_to_display(bytes, encoding);
    // U+2400 onwards holds the pictures of the control characters in code order, so adding is
    // enough: a tab, 0x09, becomes U+2409 and a CR, 0x0D, becomes U+240D.
    for (QChar& c : text)
        if (c.unicode() < 0x20) c = QChar(static_cast<char16_t>(0x2400 + c.unicode()));
    return text;
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("エラー箇所の表示"));
    // A title bar without any button: the window closes only by 戻る.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(form_width, form_height);
    setFont(kotena::form_family(QStringLiteral("ＭＳ Ｐゴシック")));
    move(134, 110);
    // Creates Button1, which the connection below needs.
    createControls();
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

// Only a show by the program reloads the log; bringing a visible window to
// the front, or restoring it, shows no new faults.
void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// Takes effect at the next show; rows already in the memo stay.
void TForm2::setScoreFile(const kotena::Logged_score_file& file) { score_file_ = file; }

void TForm2::FormShow() {
    // Cleared before the log is read, so that a missing log leaves an empty memo and not the
    // faults of an earlier show.
    Memo1->clear();
    const auto text = kotena::read_text_lines("Error.txt");
    if (!text) return;
    const std::vector<std::string>& lines = text->lines;
    std::vector<std::optional<kotena::Named_line>> named;
    named.reserve(lines.size());
    // A set, so a line named by several entries is asked for once.
    std::set<int64_t> wanted;
    for (const std::string& line : lines) {
        // One element per log line, empty where the entry names no line: the loop that fills the
        // memo relies on named[i] belonging to lines[i].
        named.push_back(kotena::named_line(line, score_file_.log_name));
        if (named.back()) wanted.insert(named.back()->number);
    }
    const auto score_lines = kotena::read_named_lines(score_file_, wanted);

    // A line of the score file fills at most one row of the memo.
    const QFontMetricsF metrics(Memo1->font());
    // The document margin is taken off on both sides, and one pixel more to spare, so that a
    // shortened row does not wrap.
    const qreal room = Memo1->viewport()->width() - 2 * Memo1->document()->documentMargin() - 1;
    auto shortened = [&](const QString& text) { return metrics.elidedText(text, Qt::ElideRight, room); };
    QTextCharFormat quoted;
    quoted.setForeground(QColor(0, 0, 128));

    QTextCursor cursor(Memo1->document());
    // Joins the insertions into one edit, so the memo is laid out once and not row by row.
    cursor.beginEditBlock();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) cursor.insertBlock();
        // The plain format is given explicitly; otherwise the text would take over the navy of a
        // quoted row before it.
        cursor.insertText(kotena::line_to_display(lines[i]), QTextCharFormat());
        if (!named[i]) continue;
        const auto score_line = score_lines.find(named[i]->number);
        // A named line that was not found leaves its entry standing alone.
        if (score_line == score_lines.end()) continue;
        if (named[i]->character) {
            const char32_t character = *named[i]->character;
            cursor.insertBlock();
            cursor.insertText(shortened(QStringLiteral("　文字：「%1」").arg(QString::fromUcs4(&character, 1))),
                              quoted);
        }
        cursor.insertBlock();
        // The line's text is filled in last, so a %1 inside it is not taken for a placeholder.
        cursor.insertText(shortened(QStringLiteral("　%1 行目：%2")
                                        .arg(named[i]->number)
                                        .arg(shown_line(score_line->second, score_file_.encoding))),
                          quoted);
    }
    cursor.endEditBlock();
    Memo1->moveCursor(QTextCursor::Start);
}

// Hidden, not destroyed: the next show() sends a show event again and with it reads a fresh log.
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
    // A bar that is there from the start keeps the viewport's width the same however long the log
    // is, and FormShow measures its room by that width.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setGeometry(8, 46, 648, 337);
}
