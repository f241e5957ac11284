/*
 * Runs the main window: a score file is chosen, processed, and its results are written or printed.
 * workflow_ records how far this has come, from start through identified to processed or faulty,
 * and updateActions switches the menus by it. Opening allocates a store; processing puts the
 * window's settings and the results into it, and the output commands read it. Opening also enters
 * the file's folder, and the error log, the score file's bare name and the reports are relative to
 * that folder, so it has to come before processing and output. An application-wide event filter
 * watches keys and the mouse beside these commands.
 */
#include "ui/UKotena.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "data/processing.h"
#include "data/run_choices.h"
#include "data/score_file_opening.h"
#include "platform/file_ops.h"
#include "print/pdf_reports.h"
#include "print/print_job.h"
#include "print/sheet_painter.h"
#include "ui/Dialogs.h"
#include "ui/UDEdit.h"
#include "ui/UError.h"
#include "ui/UManual.h"
#include "ui/UVersion.h"
#include "ui/cp932_validator.h"
#include "ui/kotena_picture.h"
#include "ui/system_reason.h"
#include "ui/ui_setup.h"
#include "ui/ui_text.h"
#include "ui/up_down.h"

using namespace kotena;

namespace {

// Relative, so it lands in the folder of the score file opened last.
const char* const ERROR_LOG = "Error.txt";

const QString CAPTION_FINISHED = QStringLiteral("終了通知");
const QString CAPTION_DATA_FAULT = QStringLiteral("データファイルにエラーあり");
const QString CAPTION_OPEN_ERROR = QStringLiteral("オープンエラー");
const QString PROGRAM_CAPTION = QStringLiteral("コテナ");

// Columns of the frame: labels, the controls beside them, and the groups on
// the right, which leave the exam name room for 14 full-width characters.
constexpr int label_left = 8;
// 8 + 76 = 84 leaves a gap of 6 before the controls at 90. The widest of these ends at 90 + 212 =
// 302, 8 short of the groups at 310.
constexpr int label_width = 76;
constexpr int control_left = 90;
constexpr int right_left = 310;

// Both values go in with one call of arg, so a %2 in the path itself is not replaced by the
// reason.
QString cannot_open_text(const QString& path, int error) {
    return QStringLiteral("ファイル%1を開けない。\n%2").arg(quoted_path(path), system_reason(error));
}

// Rows of the drop-down lists as roomy as a menu's; an editable box packs
// them at the font's height.
class Roomy_rows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Adds room but never takes any: with a font 16 high a row is at least 24, and a taller
        // hint from the base class stays.
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 8));
        return size;
    }
};

// Keeps the order of the array, so the first choice is item 0, which createTextBox selects.
template <size_t N>
QStringList choice_items(const std::array<std::string_view, N>& choices) {
    QStringList items;
    for (std::string_view choice : choices) items.push_back(QString::fromUtf8(choice.data(), choice.size()));
    return items;
}

// The fallback covers an empty text, one that is not a decimal number, and one too large for an
// int.
int number_or(const QLineEdit* edit, int fallback) {
    bool ok = false;
    const int value = edit->text().toInt(&ok, 10);
    return ok ? value : fallback;
}

// The wait cursor while a command works without a window to show for it.
class Busy_cursor {
public:
    Busy_cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Busy_cursor() { QApplication::restoreOverrideCursor(); }
    // Override cursors form a stack and the destructor takes one off. A copy would take off one
    // that it had not put there.
    Busy_cursor(const Busy_cursor&) = delete;
    Busy_cursor& operator=(const Busy_cursor&) = delete;
};

// Text that has no CP932 form is handed on as an empty string.
void copy_setting(char* field, size_t capacity, const QString& text) {
    // The validator lets only encodable text of the right length in.
    copy_cut(field, capacity, to_cp932(text).value_or(std::string()));
}

}  // namespace

TForm1::TForm1(Dialogs& dialogs, File_ops& file_ops, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), file_ops_(file_ops), random_(std::random_device{}()) {
    setWindowTitle(PROGRAM_CAPTION);
    setFont(kotena::form_font_points(QStringLiteral("ＭＳ Ｐゴシック"), 10));
    setFixedSize(510, 354);
    setContextMenuPolicy(Qt::NoContextMenu);

    // The order matters. createFrame measures the menu bar, so the menus come first; the later
    // methods place their controls on Panel7, which createFrame makes; the picture comes last, to
    // lie above the rest. The connections below need the objects from all of them.
    createMenus();
    createFrame();
    createTitlePanel();
    createSettings();
    createFormatGroup();
    createCohortGroup();
    createPicture();

    connect(Open1, &QAction::triggered, this, &TForm1::Open1Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(Sagyou, &QAction::triggered, this, &TForm1::SagyouClick);
    connect(Errortxt, &QAction::triggered, this, &TForm1::ErrortxtClick);
    connect(DEdit, &QAction::triggered, this, &TForm1::DEditClick);
    connect(FOutput, &QAction::triggered, this, &TForm1::FOutputClick);
    connect(PrintOut, &QAction::triggered, this, &TForm1::PrintOutClick);
    connect(Kotena3, &QAction::triggered, this, &TForm1::Kotena3Click);
    connect(Manual, &QAction::triggered, this, &TForm1::ManualClick);
    connect(Version, &QAction::triggered, this, &TForm1::VersionClick);
    // toggled comes for the button switched off as well, so only the one switched on acts. The
    // first choice was made before this connection, which is why createCohortGroup sets the
    // matching labels itself.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton2Click();
    });
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    // Key presses anywhere in the window are seen here before its controls.
    qApp->installEventFilter(this);
    // Puts the menus into the state of the initial workflow, for they are created enabled.
    updateActions();
    Timer1->start();
}

TForm1::~TForm1() = default;

// Any of the four may be null, and each use tests for it. The viewer and the editor get the
// present files at once, because SagyouClick and setCurrentFile tell them only of later changes.
void TForm1::setSideWindows(TForm2* errors, TForm3* editor, TForm4* manual, TForm5* about) {
    form2_ = errors;
    form3_ = editor;
    form4_ = manual;
    form5_ = about;
    if (form2_ != nullptr) form2_->setScoreFile(processed_file_);
    if (form3_ == nullptr) return;
    connect(form3_, &TForm3::saved, this, &TForm1::EditorSaved);
    form3_->setScoreFile(current_file_);
}

// Takes over the lock and holds it until the window is closed.
void TForm1::setInstanceLock(Instance_lock lock) { instance_lock_ = std::move(lock); }

void TForm1::closeEvent(QCloseEvent* event) {
    // Given up on closing and not left to the destructor, since the window object can outlive its
    // closing. Without a store the processing and output commands return at once.
    store_.reset();
    instance_lock_.release();
    event->accept();
}

// Presses on the panels stop at Panel7, so what arrives here was pressed on
// the window's own surface.
void TForm1::mousePressEvent(QMouseEvent* event) {
    FormMouseDown(event->button());
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The filter sits on the application, so it also sees objects that are not widgets, such as
    // the native window that a key press reaches first. The test keeps those out and makes the
    // cast valid.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // isAncestorOf stops at window borders, so keys pressed in a dialog that belongs to this
        // window do not count.
        if (widget == this || isAncestorOf(widget)) FormKeyDown(static_cast<QKeyEvent*>(event)->modifiers());
        // Once Alt has put the menu bar in keyboard mode, a bare letter picks a title.
        const auto* key = static_cast<QKeyEvent*>(event);
        // The letter is looked up as if Alt were held: K alone becomes Alt+K, the key of 結果出力, and
        // is swallowed while that title is disabled.
        if (widget == menuBar() &&
            isDisabledMenuKey(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())))))
            return true;
    } else if (event->type() == QEvent::Shortcut && watched == menuBar()) {
        // The menu bar takes every title's access key, enabled or not.
        if (isDisabledMenuKey(static_cast<QShortcutEvent*>(event)->key())) return true;
    } else if (event->type() == QEvent::MouseMove && watched == Image1) {
        Image1MouseMove();
    }
    // What was merely watched goes on to its receiver; returning true above is what swallows an
    // event.
    return QMainWindow::eventFilter(watched, event);
}

// An empty path makes openWith begin with the dialog.
void TForm1::Open1Click() { openWith(QString()); }

void TForm1::handOver(const QString& path) {
    // raise() alone does not bring back a minimized window.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    if (path.isEmpty()) return;
    // A later file replaces one still waiting: it is the one the teacher chose last.
    handed_file_ = path;
    openHandedFile();
}

void TForm1::openFile(const QString& path) {
    setWorkflow(Workflow::start);
    store_ = allocate_store();
    // No dialog was shown, so the log of the folder the program started in
    // stays; the chosen file's own log goes as after the dialog.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Becomes the name preset in the dialog if the user chooses again.
    score_file_name_ = QFileInfo(absolute).fileName();
    // Choosing again is what the Open command offers.
    if (!openChosenFile(absolute)) Open1Click();
}

// The Open command, with `path` as the dialog's first answer when given.
void TForm1::openWith(QString path) {
    // The former file and its results are given up before the dialog opens. Cancelling therefore
    // leaves the window at the start, with a new store and データ処理 off.
    setWorkflow(Workflow::start);
    store_ = allocate_store();
    // The current folder is still that of the earlier file, so this is the earlier log;
    // openChosenFile deals with the one beside the new file.
    move_to_trash(ERROR_LOG);
    // A given path serves for the first round only. The loop ends when the dialog is cancelled or
    // openChosenFile has nothing more to ask; after a retry the next round shows the dialog with
    // the failed name preset.
    for (;;) {
        if (path.isEmpty()) {
            File_dialog_options options;
            options.filter = QStringLiteral("コテナデータ(*.csv)");
            options.default_suffix = QStringLiteral("csv");
            options.preset_name = score_file_name_;
            path = dialogs_.open_file(this, options);
            if (path.isEmpty()) return;
        }
        score_file_name_ = QFileInfo(path).fileName();
        if (openChosenFile(path)) return;
        path.clear();
    }
}

void TForm1::openHandedFile() {
    // Two files handed over during one dialog leave two timers waiting. The first to get through
    // takes the later file, and the other finds the name empty and stops here.
    if (handed_file_.isEmpty()) return;
    // While a box, a dialog or the editor is open no command can start: the
    // file waits until it is closed.
    if (QApplication::activeModalWidget() != nullptr) {
        // Looks again every quarter of a second, as nothing reports the closing of the box.
        QTimer::singleShot(250, this, &TForm1::openHandedFile);
        return;
    }
    // The name is taken out before opening, because openWith can show a dialog, during which
    // another file may be handed over. Clearing afterwards would lose that one.
    openWith(std::exchange(handed_file_, QString()));
}

void TForm1::SagyouClick() {
    if (!store_) return;
    // The settings have to be in the store before process_score_file is given it.
    copyRunSettings();
    Error_log log(ERROR_LOG);
    // The bare name is enough, since opening the file made its folder the current one.
    const Score_file file = score_file_at(local_path(score_file_name_));
    // The error viewer shows the lines the entries name, as the passes read them.
    processed_file_ = logged_score_file(file);
    // Set before the run, so the viewer has the right file by the time エラー表示 becomes usable.
    if (form2_ != nullptr) form2_->setScoreFile(processed_file_);
    switch (process_score_file(*store_, file, log)) {
        case Process_result::processed:
            dialogs_.message(this, CAPTION_FINISHED, QStringLiteral("集計作業が終了しました"));
            // Turns 結果出力 on. The message box comes first, so the menus change after it is closed.
            setWorkflow(Workflow::processed);
            break;
        case Process_result::faults:
            dialogs_.warning(this, CAPTION_DATA_FAULT, QStringLiteral("ERROR.TXT に記録されている。"));
            // Turns エラー表示 and データ修正 on and 結果出力 off; 集計作業 stays usable for another run.
            setWorkflow(Workflow::faulty);
            if (form3_ != nullptr) form3_->enableInputAndSave();
            break;
        case Process_result::cannot_open:
            // The store lost its results; the error menus keep what they showed.
            dialogs_.warning(this, CAPTION_OPEN_ERROR, QStringLiteral("データファイルを開くことができない。"));
            // Only 結果出力 has to go, because the results it would write are gone. From identified or
            // faulty it is off already, so the state stays.
            if (workflow_ == Workflow::processed) setWorkflow(Workflow::identified);
            break;
    }
}

void TForm1::FOutputClick() {
    if (!store_) return;
    // PDF has plans of its own, laid out for B4 sheets; the three other formats share
    // report_plans.
    const Output_format format = outputFormat();
    const std::vector<Report_plan> plans = format == Output_format::pdf
                                               ? pdf_report_plans(*store_, cohortMode(), Paper::b4)
                                               : report_plans(*store_, cohortMode(), format);
    // The plans are written to the current folder, which is the score file's, and the failures
    // come back as a list.
    const std::vector<Report_failure> failed = write_reports(plans, ".", file_ops_);
    if (failed.empty()) {
        // The reports went beside the score file, which the teacher may have
        // chosen from anywhere.
        dialogs_.message(
            this, CAPTION_FINISHED,
            QStringLiteral("出力作業が終了しました\n出力先：%1").arg(QDir::toNativeSeparators(QDir::currentPath())));
        return;
    }
    QString text = QStringLiteral("次のファイルに出力できなかった：");
    // One box for the whole run: a row per failed file, with the reason for that file.
    for (const Report_failure& failure : failed)
        text += QStringLiteral("\n%1：%2").arg(QString::fromStdString(failure.name), system_reason(failure.error));
    dialogs_.warning(this, QStringLiteral("出力エラー"), text);
}

void TForm1::PrintOutClick() {
    if (!store_) return;
    const Cohort_mode mode = cohortMode();
    // One report, so that the preview's numbers, the print dialog's range and
    // the sheets' feet agree; or all three, each numbered on its own.
    const QString cohort = mode == Cohort_mode::grade ? QStringLiteral("学年") : QStringLiteral("類型");
    const QStringList reports = {
        QStringLiteral("すべて（%1・平均・学級）").arg(cohort),
        QStringLiteral("%1：成績一覧表").arg(cohort),
        QStringLiteral("平均：平均点一覧表・受験者総数一覧表"),
        QStringLiteral("学級：集計結果・個人票"),
    };
    // The answer is an index into reports, 0 standing for all three; a negative one means that
    // nothing was chosen.
    const int chosen = dialogs_.choose(this, QStringLiteral("印刷"), QStringLiteral("印刷する帳票"), reports);
    if (chosen < 0) return;
    // Declared outside the block, so that the job outlives the wait cursor: it is built under the
    // cursor and previewed after the cursor is gone.
    std::optional<Print_job> job;
    {
        const Busy_cursor busy;
        std::vector<Print_document> documents;
        // n counts the reports from 0 and the choices count them from 1: choice 2 gives n = 1
        // alone, choice 0 gives n = 0, 1 and 2.
        for (size_t n = 0; n < 3; ++n)
            if (chosen == 0 || static_cast<size_t>(chosen) == n + 1)
                documents.push_back(printed_report(*store_, mode, n));
        job.emplace(std::move(documents), sheet_layout(Paper::b4));
    }
    dialogs_.print_preview(this, *job);
}

void TForm1::Kotena3Click() {
    // The roster has no reader in the program; a failure is not announced.
    if (store_) write_reports({roster_plan(*store_, cohortMode())}, ".", file_ops_);
    // Hidden again after one use, whether or not the file was written; FormMouseDown brings it
    // back.
    Kotena3->setVisible(false);
}

void TForm1::ErrortxtClick() { showModeless(form2_); }

void TForm1::DEditClick() {
    // exec() makes the editor modal, so no command of this window can start while the file is
    // being corrected.
    if (form3_ != nullptr) form3_->exec();
}

void TForm1::ManualClick() { showModeless(form4_); }

void TForm1::VersionClick() {
    if (form5_ != nullptr) form5_->exec();
}

// Goes through closeEvent, as closing by the title bar does.
void TForm1::Exit1Click() { close(); }

void TForm1::RadioButton1Click() {
    Label7->setText(QStringLiteral("学"));
    Label8->setText(QStringLiteral("年"));
}

void TForm1::RadioButton2Click() {
    Label7->setText(QStringLiteral("類"));
    Label8->setText(QStringLiteral("型"));
}

void TForm1::Timer1Timer() {
    showFrame(frame_counter_);
    // The counter runs from 0 to PICTURE_FRAME_COUNT - 1 and starts over, so showFrame does not
    // get an index past the last frame.
    if (++frame_counter_ >= PICTURE_FRAME_COUNT) frame_counter_ = 0;
}

void TForm1::Image1MouseMove() {
    // Panel2 and Panel8 are both children of Panel7, so the sizes, the geometry and the position
    // for move() share one coordinate system. The random source is handed in as a function, to be
    // drawn from as needed.
    Panel2->move(jump_target_off(Panel7->size(), Panel2->size(), Panel8->geometry(),
                                 [this] { return static_cast<uint32_t>(random_()); }));
}

void TForm1::FormKeyDown(Qt::KeyboardModifiers modifiers) {
    // Stays set after the keys are released, until the next press on the window's surface.
    if ((modifiers & Qt::ControlModifier) && (modifiers & Qt::AltModifier)) reveal_armed_ = true;
}

void TForm1::FormMouseDown(Qt::MouseButton button) {
    // The hidden menu item appears when Ctrl and Alt were down together at a key press and the
    // next press on the surface is the right button. A press with another button uses the arming
    // up and shows nothing.
    if (button == Qt::RightButton && reveal_armed_) Kotena3->setVisible(true);
    reveal_armed_ = false;
}

// The text on disk has changed, so the window goes back to where the file must be opened and
// identified anew.
void TForm1::EditorSaved() { setWorkflow(Workflow::start); }

void TForm1::createMenus() {
    // The hints go to the menu's action, which stands for the title in the menu bar.
    auto add_menu = [this](const char* name, const QString& caption, const QString& hint) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setToolTip(hint);
        menu->menuAction()->setStatusTip(hint);
        return menu;
    };
    auto add_item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    // The letter after & in a title is its access key, which isDisabledMenuKey reads back from the
    // text. F, D, K and H are all different, so a key belongs to one title.
    File1 = add_menu("File1", QStringLiteral("ファイル(&F)"), QStringLiteral("ファイルの読み込みと終了"));
    Open1 = add_item(File1, "Open1", QStringLiteral("開く(&I)"));
    File1->addSeparator();
    Exit1 = add_item(File1, "Exit1", QStringLiteral("終了(&Q)"));

    DSyori = add_menu("DSyori", QStringLiteral("データ処理(&D)"), QStringLiteral("集計作業"));
    Sagyou = add_item(DSyori, "Sagyou", QStringLiteral("集計作業(&S)"));
    DSyori->addSeparator();
    Errortxt = add_item(DSyori, "Errortxt", QStringLiteral("エラー表示(&E)"));
    DSyori->addSeparator();
    DEdit = add_item(DSyori, "DEdit", QStringLiteral("データ修正(&R)"));

    Output = add_menu("Output", QStringLiteral("結果出力(&K)"), QStringLiteral("ファイルへの出力"));
    FOutput = add_item(Output, "FOutput", QStringLiteral("ファイルへの出力(&O)"));
    PrintOut = add_item(Output, "PrintOut", QStringLiteral("印刷(&P)"));
    Kotena3 = add_item(Output, "Kotena3", QStringLiteral("Kotena3.dat出力(&W)"));
    // Shown by FormMouseDown after the key combination, and hidden again by Kotena3Click.
    Kotena3->setVisible(false);

    Help1 = add_menu("Help1", QStringLiteral("ヘルプ(&H)"), QStringLiteral("マニュアルとバージョン情報"));
    Manual = add_item(Help1, "Manual", QStringLiteral("マニュアル(&M)"));
    Help1->addSeparator();
    Version = add_item(Help1, "Version", QStringLiteral("バージョン情報(&A)"));
}

void TForm1::createFrame() {
    auto* surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("Form1"));
    setCentralWidget(surface);
    Panel7 = new QFrame(surface);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Equal margins on every side of the frame, below the menu bar.
    const QSize frame(488, 296);
    // The frame lies in the central widget, which begins below the menu bar, so the bar's height
    // is taken off first. Across, (510 - 488) / 2 = 11; with a bar 22 high, (354 - 22 - 296) / 2 =
    // 18 above and below. The constructor must have fixed the window's size by now.
    const int below_menu = height() - menuBar()->sizeHint().height();
    Panel7->setGeometry((width() - frame.width()) / 2, (below_menu - frame.height()) / 2, frame.width(),
                        frame.height());
    // A press on a panel is not a press on the window's surface.
    Panel7->setAttribute(Qt::WA_NoMousePropagation);
}

void TForm1::createTitlePanel() {
    auto* panel = new QFrame(Panel7);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(8, 8, 472, 56);
    // A child widget does not paint its palette's background by itself; without this the yellow
    // would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    // The two labels are children of the panel and take the navy from it.
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    panel->setPalette(palette);
    panel->setToolTip(QStringLiteral("自分の位置が『コテナ』....のである？"));

    auto* title = new QLabel(QStringLiteral("成績処理システム"), panel);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(kotena::form_font_points(QStringLiteral("ＭＳ Ｐゴシック"), 16, true));
    title->setGeometry(12, 4, 260, 48);

    auto* motto = new QLabel(QStringLiteral("自分の位置が『コテナ』"), panel);
    motto->setObjectName(QStringLiteral("Label2"));
    motto->setFont(kotena::form_font_points(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    motto->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    motto->setGeometry(232, 4, 228, 44);
}

// The object name goes to the label, the hint and the place to the panel. The label covers the
// panel from its corner, which centres the text in it.
QFrame* TForm1::createLabelPanel(const QString& name, const QString& text, const QString& hint, const QRect& geometry) {
    auto* panel = new QFrame(Panel7);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(geometry);
    panel->setToolTip(hint);
    auto* label = new QLabel(text, panel);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, 0, geometry.width(), geometry.height());
    return panel;
}

void TForm1::createSettings() {
    createLabelPanel(QStringLiteral("Label3"), QStringLiteral("試験名"), QStringLiteral("実施試験名"),
                     QRect(label_left, 76, label_width, 24));
    ComboBox1 = createTextBox("ComboBox1", QStringLiteral("試験名"), choice_items(EXAM_NAME_CHOICES), EXAM_NAME_BYTES,
                              QStringLiteral("今回の試験名を選ぶのだよ。。"),
                              // Wide enough for the longest name the store holds, 14 full-width characters.
                              QRect(control_left, 76, 212, 24));

    createLabelPanel(QStringLiteral("Label4"), QStringLiteral("学　年"), QStringLiteral("実施学年"),
                     QRect(label_left, 108, label_width, 24));
    ComboBox2 = createTextBox("ComboBox2", QStringLiteral("学年"), choice_items(GRADE_LABEL_CHOICES), GRADE_LABEL_BYTES,
                              QStringLiteral("学年を選ぼうじゃないか。"), QRect(control_left, 108, 96, 24));

    auto add_count = [this](const char* edit_name, const char* spin_name, int y, const Count_choice& choice,
                            const QString& edit_hint) {
        auto* edit = new QLineEdit(Panel7);
        edit->setObjectName(QString::fromLatin1(edit_name));
        // The number is changed through the Up_down beside it, within the limits of choice, and
        // not by typing. copyRunSettings later reads it back from this text.
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setToolTip(edit_hint);
        edit->setGeometry(control_left, y, 40, 24);
        auto* spin = new Up_down(edit, choice.low, choice.high, choice.start, Panel7);
        spin->setObjectName(QString::fromLatin1(spin_name));
        spin->setToolTip(QStringLiteral("よく見て左栗ッ苦しましょ。"));
        // Directly against the edit's right side: 90 + 40 = 130.
        spin->setGeometry(control_left + 40, y, 18, 24);
        return std::pair{edit, spin};
    };
    createLabelPanel(QStringLiteral("Label5"), QStringLiteral("表示科目数"),
                     QStringLiteral("結果出力での１ページの表示科目数"), QRect(label_left, 212, label_width, 24));
    // The pair fills both members, the edit and its arrows, in one step.
    std::tie(Edit1, UpDown1) = add_count("Edit1", "UpDown1", 212, SUBJECTS_PER_PAGE_CHOICE,
                                         QStringLiteral("１頁に表示される科目数を指定してしまえ。"));
    createLabelPanel(QStringLiteral("Label6"), QStringLiteral("表示組数"),
                     QStringLiteral("結果出力での１ページの表示組数"), QRect(label_left, 244, label_width, 24));
    std::tie(Edit2, UpDown2) = add_count("Edit2", "UpDown2", 244, CLASSES_PER_PAGE_CHOICE,
                                         QStringLiteral("１頁に表示される組の数を指定しようじゃないか。"));
}

// Makes an editable list whose text may be chosen or typed. max_bytes limits the typed text
// through the validator and also appears in the message about it, so the two cannot disagree.
QComboBox* TForm1::createTextBox(const char* name, const QString& what, const QStringList& items, int max_bytes,
                                 const QString& hint, const QRect& geometry) {
    auto* box = new QComboBox(Panel7);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    // Otherwise Enter would add the typed text to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // As many rows as items, so the list opens without scrolling.
    box->setMaxVisibleItems(items.size());
    // setItemDelegate does not take ownership; the box as parent deletes the delegate.
    box->setItemDelegate(new Roomy_rows(box));
    auto* validator = new Cp932_validator(max_bytes, box);
    box->setValidator(validator);
    // Without a word, a refused character looks like a broken keyboard, and
    // a cut name like a fault of the reports.
    auto tell = [box](const QString& text) {
        // The tip appears at the box's lower left corner. showText wants screen coordinates, hence
        // the mapping.
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), text, box);
    };
    connect(validator, &Cp932_validator::unencodable, box, [tell] { tell(QStringLiteral("この文字は使えない")); });
    // The limit is in bytes; a teacher counts characters, full-width ones as two.
    const QString limit =
        QStringLiteral("%1は全角%2文字（半角%3文字）までです。").arg(what).arg(max_bytes / 2).arg(max_bytes);
    // tell and limit are captured by value, because the connection lives on after this method
    // returns. For a limit of 28 bytes the text speaks of 14 full-width or 28 half-width
    // characters.
    connect(validator, &Cp932_validator::too_long, box, [tell, limit] { tell(limit); });
    box->setCurrentIndex(0);
    box->setToolTip(hint);
    box->setGeometry(geometry);
    return box;
}

void TForm1::createFormatGroup() {
    auto* group = new QGroupBox(QStringLiteral("出力ファイル形式"), Panel7);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    group->setToolTip(QStringLiteral("出力ファイルの形式は、ここで選択。"));
    group->setGeometry(right_left, 72, 480 - right_left, 104);
    RadioGroup1 = new QButtonGroup(group);
    const QString items[] = {QStringLiteral("LaTeX2e ファイル"), QStringLiteral("CSV ファイル"),
                             QStringLiteral("TEXT ファイル"), QStringLiteral("PDF ファイル")};
    // Four choices in the room that three had: closer together.
    for (int i = 0; i < static_cast<int>(std::size(items)); ++i) {
        auto* button = new QRadioButton(items[i], group);
        // The rows start at 21, 41, 61 and 81, and the last ends at 101 in a group 104 high.
        button->setGeometry(14, 21 + 20 * i, group->width() - 22, 20);
        // The index becomes the button's id, and outputFormat chooses by it: 0 LaTeX, 1 CSV, 2
        // text, 3 PDF. Reordering the captions means changing that switch too.
        RadioGroup1->addButton(button, i);
    }
    RadioGroup1->button(0)->setChecked(true);
}

void TForm1::createCohortGroup() {
    auto* group = new QGroupBox(Panel7);
    group->setObjectName(QStringLiteral("GroupBox1"));
    // 396 - 310 = 86 wide, which leaves 8 before Panel8 at 404.
    group->setGeometry(right_left, 184, 396 - right_left, 96);
    RadioButton1 = new QRadioButton(QStringLiteral("学　年"), group);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setToolTip(QStringLiteral("学年全体で集計する場合に選ぶ。"));
    RadioButton1->setGeometry(14, 20, 84, 24);
    RadioButton2 = new QRadioButton(QStringLiteral("類　型"), group);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("類型別に集計する場合に選ぶ。"));
    RadioButton2->setGeometry(14, 54, 84, 24);
    // Has to agree with the texts of Label7 and Label8 below, since the click handlers are not
    // connected yet.
    RadioButton1->setChecked(true);

    Panel8 = new QFrame(Panel7);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Panel8->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel8->setGeometry(404, 184, 76, 96);
    Panel8->setAutoFillBackground(true);
    QPalette palette = Panel8->palette();
    palette.setColor(QPalette::Window, Qt::red);
    palette.setColor(QPalette::WindowText, Qt::white);
    Panel8->setPalette(palette);
    Panel8->setToolTip(QStringLiteral("集計対象～学年全体または類型別"));
    const QFont large = kotena::form_font_points(QStringLiteral("ＭＳ 明朝"), 26, true);
    Label7 = new QLabel(QStringLiteral("学"), Panel8);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label8 = new QLabel(QStringLiteral("年"), Panel8);
    Label8->setObjectName(QStringLiteral("Label8"));
    for (QLabel* label : {Label7, Label8}) {
        label->setFont(large);
        label->setAlignment(Qt::AlignCenter);
    }
    // The two characters stand one above the other: 4 + 44 = 48 is where the second begins, and 48
    // + 44 = 92 leaves 4 at the bottom.
    Label7->setGeometry(0, 4, 76, 44);
    Label8->setGeometry(0, 48, 76, 44);
}

void TForm1::createPicture() {
    Panel2 = new QFrame(Panel7);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Box | QFrame::Plain);
    // 34 is the picture's 32 and a border of 1 on both sides.
    Panel2->setGeometry(147, 158, 34, 34);
    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(1, 1, 32, 32);
    // Without tracking, mouse moves are reported only while a button is held, and the picture
    // would not jump away from a passing pointer.
    Image1->setMouseTracking(true);
    // It roams over the other controls, so it stays on top.
    Panel2->raise();
    // The timer first fires after a second; until then this frame is on view.
    showFrame(0);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
}

void TForm1::setWorkflow(Workflow workflow) {
    workflow_ = workflow;
    // Going back to start also forgets the file. The other states leave it alone, so
    // openChosenFile sets the path after it has set identified.
    if (workflow_ == Workflow::start) setCurrentFile(QString());
    updateActions();
}

void TForm1::setCurrentFile(const QString& path) {
    current_file_ = path;
    // Just the file's name is shown, not its folder; the editor below receives the full path.
    setWindowTitle(path.isEmpty() ? PROGRAM_CAPTION
                                  : QStringLiteral("%1 － %2").arg(PROGRAM_CAPTION, QFileInfo(path).fileName()));
    if (form3_ != nullptr) form3_->setScoreFile(path);
}

void TForm1::updateActions() {
    // Disabling a title closes the whole menu under it, so items need a switch of their own only
    // where they differ from their title, as these two of データ処理 do. ファイル is not touched, so
    // another file can be opened in every state.
    DSyori->menuAction()->setEnabled(workflow_ != Workflow::start);
    Errortxt->setEnabled(workflow_ == Workflow::faulty);
    DEdit->setEnabled(workflow_ == Workflow::faulty);
    Output->menuAction()->setEnabled(workflow_ == Workflow::processed);
}

bool TForm1::isDisabledMenuKey(const QKeySequence& key) const {
    const auto titles = menuBar()->actions();
    return std::any_of(titles.begin(), titles.end(), [&](const QAction* title) {
        // mnemonic() turns the & letter of a title into its shortcut: データ処理(&D) gives Alt+D. The
        // key therefore has to be passed with Alt, also when a bare letter was pressed.
        return !title->isEnabled() && QKeySequence::mnemonic(title->text()) == key;
    });
}

// Enters the chosen file's folder and identifies the file there. Returns
// false when the user asks to choose again after a file that cannot be read.
bool TForm1::openChosenFile(const QString& path) {
    using Outcome = Score_file_opening::Outcome;
    // Afterwards the current folder is the chosen file's, unless the outcome is
    // cannot_enter_folder. In that case the log in reach would belong to another folder, so it is
    // left where it is.
    const Score_file_opening opened = open_score_file(local_path(path), Folder_rule::enter);
    // A stale log beside the chosen file would show its old faults again.
    if (opened.outcome != Outcome::cannot_enter_folder) move_to_trash(ERROR_LOG);
    switch (opened.outcome) {
        case Outcome::score_file:
            setWorkflow(Workflow::identified);
            setCurrentFile(path);
            return true;
        case Outcome::not_a_score_file:
            dialogs_.warning(this, CAPTION_DATA_FAULT, QStringLiteral("コテナのデータではない"));
            // True although nothing was opened: the file could be read, so the user is not asked
            // again, and the workflow stays at start.
            return true;
        case Outcome::cannot_enter_folder:
        case Outcome::cannot_read:
            break;
    }
    // Retry gives false, which sends the callers back to the dialog; cancel gives true and ends
    // the command.
    return !dialogs_.retry_or_cancel(this, CAPTION_OPEN_ERROR, cannot_open_text(path, opened.error));
}

// Needs a store, which SagyouClick tests for before the call.
void TForm1::copyRunSettings() {
    Run_settings& settings = store_->settings;
    // The boxes' current text: the chosen item, or what the user typed.
    copy_setting(settings.exam_name, sizeof settings.exam_name, ComboBox1->currentText());
    // sizeof gives the room in the field because the field is an array; for a pointer it would
    // give the pointer's size.
    copy_setting(settings.grade_label, sizeof settings.grade_label, ComboBox2->currentText());
    settings.subjects_per_page = number_or(Edit1, SUBJECTS_PER_PAGE_CHOICE.start);
    settings.classes_per_page = number_or(Edit2, CLASSES_PER_PAGE_CHOICE.start);
}

// Read from the buttons at each use and not kept with the run, so output follows the choice as it
// stands when the command is given.
Cohort_mode TForm1::cohortMode() const { return RadioButton2->isChecked() ? Cohort_mode::track : Cohort_mode::grade; }

Output_format TForm1::outputFormat() const {
    // The ids are those given in createFormatGroup. The default takes id 0, and also -1, which
    // checkedId() returns when no button is checked.
    switch (RadioGroup1->checkedId()) {
        case 1:
            return Output_format::csv;
        case 2:
            return Output_format::text;
        case 3:
            return Output_format::pdf;
        default:
            return Output_format::latex;
    }
}

void TForm1::showModeless(QWidget* window) {
    if (window == nullptr) return;
    // show() does nothing to a window that is already visible, so the two calls after it bring
    // such a window to the front.
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm1::showFrame(int n) {
    // A fresh transparent canvas of the label's size, so nothing of the previous frame shows
    // through the next.
    QPixmap canvas(Image1->size());
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, picture_frame(n));
    // The painter must let go of the canvas before the pixmap is handed to the label.
    painter.end();
    Image1->setPixmap(canvas);
}
