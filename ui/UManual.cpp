/*
 * Shows the manual in a fixed-size, read-only dialog with two boxes for the caret's place. The
 * constructor lays out the whole text once, and the button only hides the window, so a later
 * showing finds the text as it was left. The order of the build steps counts: the boxes must exist
 * before the text view that is given them, and the view must have its font before fillText
 * measures with it.
 */
#include "ui/UManual.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/caret_text.h"
#include "ui/manual_text.h"
#include "ui/ui_setup.h"

namespace {

constexpr int form_width = 548;
constexpr int form_height = 427;

QLabel* make_label(const QString& name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(kotena::form_font(QStringLiteral("ＭＳ Ｐゴシック"), 15, true));
    // Yellow letters need a dark ground to be read.
    label->setStyleSheet(QStringLiteral("color: yellow; background: navy;"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLineEdit* make_box(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

}  // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("マニュアル"));
    // With the title as the only hint, the title bar has no close button; BitBtn1 is the visible
    // way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(form_width, form_height);
    setFont(kotena::form_family(QStringLiteral("ＭＳ Ｐゴシック")));
    createButton();
    createPositionBoxes();
    createText();
    connect(BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
}

void TForm4::BitBtn1Click() { hide(); }

void TForm4::createButton() {
    BitBtn1 = new QPushButton(QStringLiteral("戻る"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFont(kotena::form_font(QStringLiteral("ＭＳ ゴシック"), 15, true));
    BitBtn1->setStyleSheet(QStringLiteral("color: blue;"));
    BitBtn1->setToolTip(QStringLiteral("マニュアルを読んだら栗ッ苦しよう。"));
    BitBtn1->setGeometry(8, 8, 80, 40);
}

void TForm4::createPositionBoxes() {
    Label2 = make_label(QStringLiteral("Label2"), QStringLiteral("行：列"), this);
    Label2->setGeometry(330, 14, 64, 28);
    Edit1 = make_box(QStringLiteral("Edit1"), this);
    Edit1->setGeometry(398, 14, 60, 28);
    Label1 = make_label(QStringLiteral("Label1"), QStringLiteral("："), this);
    Label1->setGeometry(460, 14, 16, 28);
    Edit2 = make_box(QStringLiteral("Edit2"), this);
    Edit2->setGeometry(478, 14, 60, 28);
}

void TForm4::createText() {
    RichEdit1 = new kotena::Caret_rich_text(Edit1, Edit2, this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // Read-only text shows no caret unless the keyboard may move it.
    RichEdit1->setReadOnly(true);
    // Has to follow setReadOnly, which resets these flags to selection by mouse alone.
    RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichEdit1->setFont(kotena::form_font(QStringLiteral("ＭＳ 明朝"), 15));
    RichEdit1->setStyleSheet(QStringLiteral("QTextEdit { background: aqua; }"));
    RichEdit1->setGeometry(9, 58, 529, 357);
    // Prose wraps; only a table or sample line wider than the window needs
    // the scroll bar.
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fillText();
}

void TForm4::fillText() {
    QTextDocument* document = RichEdit1->document();
    document->setUndoRedoEnabled(false);
    const QFontMetricsF metrics(RichEdit1->font());
    QTextCursor cursor(document);
    bool first = true;
    for (const kotena::Manual_line& line : kotena::manual_lines()) {
        QTextBlockFormat format;
        format.setNonBreakableLines(!line.wraps);
        if (line.lead > 0) {
            // A hanging indent: wrapped lines start where the text after the lead does.
            const qreal hang = metrics.horizontalAdvance(line.text.left(line.lead));
            // A lead measured 30 pixels wide gives a left margin of 30 and an indent of -30: the
            // first line starts at 0, its wrapped lines at 30. The measure holds only for the font
            // the view has now.
            format.setLeftMargin(hang);
            format.setTextIndent(-hang);
        }
        // A fresh document already holds one empty block, which takes the first line; inserting a
        // block for it too would leave a blank line on top. Later blocks get their own format, so
        // a hanging indent does not carry over to the next line.
        if (first)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format);
        cursor.insertText(line.text);
        first = false;
    }
    // The caret went along with the text; the reader starts at the top.
    RichEdit1->moveCursor(QTextCursor::Start);
}
