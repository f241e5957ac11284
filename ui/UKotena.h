// The main window: the settings of a run, and the workflow open -> process
// -> output that its menus allow one step at a time. It owns the one Score
// store of the program.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <random>

#include "data/score_store.h"
#include "platform/file_ops.h"
#include "platform/instance_lock.h"
#include "reports/reports.h"
#include "ui/entry_lines.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeySequence;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTimer;

class TForm2;
class TForm3;
class TForm4;
class TForm5;

namespace kotena {
class Dialogs;
class Up_down;
}  // namespace kotena

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(kotena::Dialogs& dialogs, kotena::File_ops& file_ops = kotena::system_file_ops(),
                    QWidget* parent = nullptr);
    ~TForm1() override;

    // The side windows are created after this one; the menus open them.
    void setSideWindows(TForm2* errors, TForm3* editor, TForm4* manual, TForm5* about);
    // Keeps the single-instance lock until the window closes.
    void setInstanceLock(kotena::Instance_lock lock);

    // Opens `path` as the Open command does with the file its dialog chose
    // (the program's file argument).
    void openFile(const QString& path);
    // What a second start of the program hands over: brings the window to
    // the front and opens `path`, if any, as the Open command does with the
    // file its dialog chose, once no box or dialog of the program is open.
    void handOver(const QString& path);

    // The store of the last Open; nullptr before the first.
    const kotena::Score_store* store() const { return store_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void Open1Click();
    void SagyouClick();
    void FOutputClick();
    void PrintOutClick();
    void Kotena3Click();
    void ErrortxtClick();
    void DEditClick();
    void ManualClick();
    void VersionClick();
    void Exit1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void Timer1Timer();
    void Image1MouseMove();
    void FormKeyDown(Qt::KeyboardModifiers modifiers);
    void FormMouseDown(Qt::MouseButton button);
    void EditorSaved();

private:
    // Where the workflow stands; the menus follow from it alone.
    enum class Workflow {
        start,       // nothing identified: only ファイル and ヘルプ
        identified,  // the last Open accepted a score file
        processed,   // the last processing run succeeded
        faulty,      // the last processing run found faults
    };

    void createMenus();
    void createFrame();
    void createTitlePanel();
    void createSettings();
    void createFormatGroup();
    void createAnalysisBox();
    void createCohortGroup();
    void createPicture();
    QFrame* createLabelPanel(const QString& name, const QString& text, const QString& hint, const QRect& geometry);
    // An editable box for a text setting that the store holds in `max_bytes`
    // CP932 bytes; `what` names the setting in the tip about the limit.
    QComboBox* createTextBox(const char* name, const QString& what, const QStringList& items, int max_bytes,
                             const QString& hint, const QRect& geometry);

    void setWorkflow(Workflow workflow);
    // The score file the workflow works on, empty when none is open: its
    // name is in the caption, and the editor looks for it first.
    void setCurrentFile(const QString& path);
    void updateActions();
    // Whether `key` is the access key of a menu title that is disabled.
    bool isDisabledMenuKey(const QKeySequence& key) const;
    void openWith(QString path);
    void openHandedFile();
    bool openChosenFile(const QString& path);
    void copyRunSettings();
    kotena::Cohort_mode cohortMode() const;
    kotena::Output_format outputFormat() const;
    void showFrame(int n);
    void showModeless(QWidget* window);

    kotena::Dialogs& dialogs_;
    kotena::File_ops& file_ops_;

    std::unique_ptr<kotena::Score_store> store_;
    kotena::Instance_lock instance_lock_;
    QString score_file_name_;
    QString current_file_;
    QString handed_file_;  // handed over, waiting for a box or dialog to close
    kotena::Logged_score_file processed_file_;
    Workflow workflow_ = Workflow::start;
    bool reveal_armed_ = false;
    int frame_counter_ = 0;
    std::minstd_rand random_;

    TForm2* form2_ = nullptr;
    TForm3* form3_ = nullptr;
    TForm4* form4_ = nullptr;
    TForm5* form5_ = nullptr;

    // The menus and their commands; the handlers take their names (Open1Click).
    QMenu* File1 = nullptr;       // ファイル
    QMenu* DSyori = nullptr;      // データ処理
    QMenu* Output = nullptr;      // 結果出力
    QMenu* Help1 = nullptr;       // ヘルプ
    QAction* Open1 = nullptr;     // 開く
    QAction* Exit1 = nullptr;     // 終了
    QAction* Sagyou = nullptr;    // 集計作業: processing
    QAction* Errortxt = nullptr;  // the error viewer
    QAction* DEdit = nullptr;     // the score-file editor
    QAction* FOutput = nullptr;   // ファイルへの出力
    QAction* PrintOut = nullptr;  // 印刷
    QAction* Kotena3 = nullptr;   // the hidden roster export
    QAction* Manual = nullptr;    // マニュアル
    QAction* Version = nullptr;   // バージョン情報

    QFrame* Panel7 = nullptr;        // the raised frame that holds every control
    QFrame* Panel2 = nullptr;        // the picture's frame, which jumps away from the mouse
    QLabel* Image1 = nullptr;        // the picture, a new frame every second
    QTimer* Timer1 = nullptr;        // ticks the picture
    QComboBox* ComboBox1 = nullptr;  // 試験名
    QComboBox* ComboBox2 = nullptr;  // 学年
    QLineEdit* Edit1 = nullptr;      // subjects per page, set through UpDown1
    QLineEdit* Edit2 = nullptr;      // classes per page, set through UpDown2
    kotena::Up_down* UpDown1 = nullptr;
    kotena::Up_down* UpDown2 = nullptr;
    QButtonGroup* RadioGroup1 = nullptr;   // output format: ids 0 LaTeX, 1 CSV, 2 text, 3 PDF
    QCheckBox* CheckBox1 = nullptr;        // the analysis and the report cards too
    QRadioButton* RadioButton1 = nullptr;  // 学年 mode
    QRadioButton* RadioButton2 = nullptr;  // 類型 mode
    QLabel* Label7 = nullptr;              // first character of the mode's word on Panel8: 学 or 類
    QLabel* Label8 = nullptr;              // second character: 年 or 型
    QFrame* Panel8 = nullptr;              // the red panel that shows the cohort mode
};
