/*
 * Runs the main window TForm1 from end to end: menu actions are triggered, dialogs are answered
 * from scripted queues, and the outcome is checked in the menus, the boxes, the store and the
 * files on disk. The workflow goes open, process, choose, output, in that order, since opening a
 * file enables processing and a clean run enables output. Boxes collect in the shared `dialogs`
 * until take_box() or a clear() empties the list, so a box left behind upsets the next check.
 * Later tests put in failing file operations, print through the scripted preview and connect the
 * side windows.
 */
#include "ui/UKotena.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "data/store_dump.h"
#include "pdf_reading.h"
#include "print/pdf_reports.h"
#include "test_support.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/UDEdit.h"
#include "ui/UError.h"
#include "ui/UManual.h"
#include "ui/UVersion.h"

namespace kotena {
namespace {

using test::file_exists;
using test::read_file;
using test::sj;
using test::sj_lines;
using test::Temp_dir;
using test::write_file;
using Box = test::Scripted_dialogs::Box;
using Icon = test::Scripted_dialogs::Icon;

// The second field is the class and the third the number in it: students 1-1, 1-2, 2-1 and 2-2,
// with two subjects. The student count of 4 and the numbers of PDF sheets expected below rest on
// this shape, so a row added here changes them.
const std::string clean_scores = sj_lines({
    "F,KOTENA",
    "#,組,番,氏名,国語,数学",
    "$,1,1,生徒Ａ,80,70",
    "$,1,2,生徒Ｂ,60,90",
    "$,2,1,生徒Ｃ,50,40",
    "$,2,2,生徒Ｄ,75,65",
});

const std::string faulty_scores = sj_lines({
    "F,KOTENA",
    "#,組,番,氏名,国語,数学",
    "$,1,1,生徒Ａ,180,70",
});

// Its first line reads F,OTHER where the accepted files have F,KOTENA, and it is refused with a
// box on opening, before any processing.
const std::string foreign_file = sj_lines({"F,OTHER", "#,組,番,氏名,国語"});

// Gives bare names, without descending into subfolders. Being a set, the result does not depend on
// the order in which the folder is listed, and a leftover temporary file shows up as an extra
// name. The iterator throws if the folder does not exist.
std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// The menus that follow the workflow.
struct Menus {
    // menus() and the constants below fill these by position, so a field added or moved here must
    // be changed in all of them, and in both operators.
    bool dsyori, errortxt, dedit, output;
    bool operator==(const Menus& o) const {
        return dsyori == o.dsyori && errortxt == o.errortxt && dedit == o.dedit && output == o.output;
    }
};

// GoogleTest uses this to print a failed comparison with the flags by name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Menus& m) {
    return out << "DSyori " << m.dsyori << ", Errortxt " << m.errortxt << ", DEdit " << m.dedit << ", Output "
               << m.output;
}

// The states the workflow passes through. A clean run opens Output; a faulty one opens the log and
// the editor instead, so {true, true, true, false} has just Output off. DSyori stays on after both
// kinds of run, because processing may be repeated.
constexpr Menus start_menus{false, false, false, false};
constexpr Menus identified_menus{true, false, false, false};
constexpr Menus processed_menus{true, false, false, true};
constexpr Menus faulty_menus{true, true, true, false};

// One window in a private folder; the trash goes to a private data folder
// and the working folder is given back afterwards.
class window_test : public ::testing::Test {
protected:
    Temp_dir dir;
    Temp_dir data_home;
    // Answers from queues filled beforehand and records what would have been shown. Declared
    // before `window`, so it outlives the window that uses it.
    test::Scripted_dialogs dialogs;
    std::unique_ptr<TForm1> window;

    void SetUp() override {
        // The old folder and the old variable are saved before either is replaced. The window is
        // made last, so that it starts with the private folder current and the private data folder
        // already in the environment.
        old_cwd_ = std::filesystem::current_path();
        // getenv() gives null for a variable that is not set. The optional then stays empty, which
        // tells TearDown() to unset the variable again rather than leave an empty value behind.
        if (const char* old = std::getenv("XDG_DATA_HOME")) old_data_home_ = old;
        ::setenv("XDG_DATA_HOME", data_home.root().c_str(), 1);
        std::filesystem::current_path(dir.root());
        write_file(dir.path("clean.csv"), clean_scores);
        write_file(dir.path("faulty.csv"), faulty_scores);
        write_file(dir.path("foreign.csv"), foreign_file);
        window = std::make_unique<TForm1>(dialogs);
    }

    void TearDown() override {
        // The window goes first, while the folder it worked in is still current. GoogleTest calls
        // TearDown() before the fixture is destroyed, so the current folder is already back
        // outside when `dir` and `data_home` end.
        window.reset();
        std::filesystem::current_path(old_cwd_);
        if (old_data_home_)
            ::setenv("XDG_DATA_HOME", old_data_home_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    template <class T>
    T* child(const char* name) {
        // Searches by object name through the whole tree below the window, not only its direct
        // children. A name that is not found fails the test with that name in the message, and the
        // null is returned to the caller.
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) { return child<QAction>(name); }

    Menus menus() {
        // DSyori and Output are menus, so their state is read from menuAction(), the title in the
        // bar; Errortxt and DEdit are actions and are asked directly. The order is that of the
        // fields of Menus.
        return {child<QMenu>("DSyori")->menuAction()->isEnabled(), action("Errortxt")->isEnabled(),
                action("DEdit")->isEnabled(), child<QMenu>("Output")->menuAction()->isEnabled()};
    }

    // Chooses `path` in the Open dialog ("" cancels).
    void open(const std::string& path) {
        // trigger() returns only after the whole command has run, dialog included, so the answer
        // has to be queued before it.
        dialogs.open_answers.push_back(QString::fromStdString(path));
        action("Open1")->trigger();
    }
    void process() { action("Sagyou")->trigger(); }
    void output() { action("FOutput")->trigger(); }

    void choose(Cohort_mode mode, Output_format format) {
        // RadioButton1 stands for the grade mode and RadioButton2 for the track mode.
        child<QRadioButton>(mode == Cohort_mode::grade ? "RadioButton1" : "RadioButton2")->setChecked(true);
        const auto buttons = child<QWidget>("RadioGroup1")->findChildren<QRadioButton*>();
        // The enum's value serves as the button's position in RadioGroup1, so the order of
        // Output_format and the order of the buttons must agree. LaTeX, for example, is the button
        // at 0.
        buttons.at(static_cast<int>(format))->setChecked(true);
    }

    std::optional<Box> take_box() {
        // Finding no box is a valid result, which the caller judges. More than one is a failure,
        // but the last is still returned so that the remaining checks can run. The list is emptied
        // in that case too, and the next command starts from none.
        if (dialogs.boxes.empty()) return std::nullopt;
        EXPECT_EQ(dialogs.boxes.size(), 1u) << "one box per command";
        Box box = dialogs.boxes.back();
        dialogs.boxes.clear();
        return box;
    }

private:
    std::filesystem::path old_cwd_;
    std::optional<std::string> old_data_home_;
};

void expect_box(const std::optional<Box>& box, const QString& caption, const QString& text, Icon icon = Icon::warning) {
    // Must come before the comparisons, which dereference the optional. ASSERT_TRUE leaves only
    // this function, so the calling test goes on after a missing box with the failure recorded.
    ASSERT_TRUE(box.has_value()) << "expected the box " << text.toStdString();
    EXPECT_EQ(box->caption, caption);
    EXPECT_EQ(box->text, text);
    EXPECT_EQ(box->icon, icon);
}

// Sends each character as a key press carrying its text, the way a typed
// or input-method character reaches the box.
void type_text(QWidget* widget, const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two UTF-16 units, and both must travel in one
        // key press. For 😀 the length is 2, and `i` moves on by one more below, so the low
        // surrogate is not sent again by itself.
        const int length = text.at(i).isHighSurrogate() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, length));
        QApplication::sendEvent(widget, &press);
        i += length - 1;
    }
}

TEST_F(window_test, the_menus_follow_every_step_of_the_workflow) {
    const QString data_fault = QStringLiteral("データファイルにエラーあり");
    const QString finished = QStringLiteral("終了通知");
    const Box not_a_score_file{data_fault, QStringLiteral("コテナのデータではない"), Icon::warning};
    const Box faults_logged{data_fault, QStringLiteral("ERROR.TXT に記録されている。"), Icon::warning};
    const Box processed{finished, QStringLiteral("集計作業が終了しました"), Icon::information};
    // The reports go beside the score file; the box says where.
    const Box written{finished, QStringLiteral("出力作業が終了しました\n出力先：") + QString::fromStdString(dir.root()),
                      Icon::information};
    const QString no_file = QStringLiteral("コテナ");
    const QString clean_open = QStringLiteral("コテナ － clean.csv");
    const QString faulty_open = QStringLiteral("コテナ － faulty.csv");
    // A row is an action with the full state expected after it. The rows share one window and run
    // in table order, each starting from what the one before left, so moving a row changes what it
    // tests.
    struct Step {
        const char* what;
        std::function<void()> act;
        Menus expected;
        std::optional<Box> box;
        QString caption;
    };
    // A refused or cancelled Open falls back to start_menus even after a clean run, and the title
    // loses its file name. Processing the same file again keeps the menus and shows its box anew.
    const Step steps[] = {
        {"at start", [] {}, start_menus, std::nullopt, no_file},
        {"open cancelled", [&] { open(""); }, start_menus, std::nullopt, no_file},
        {"open refused", [&] { open(dir.path("foreign.csv")); }, start_menus, not_a_score_file, no_file},
        {"open accepted", [&] { open(dir.path("clean.csv")); }, identified_menus, std::nullopt, clean_open},
        {"processing clean", [&] { process(); }, processed_menus, processed, clean_open},
        {"output", [&] { output(); }, processed_menus, written, clean_open},
        {"processing again", [&] { process(); }, processed_menus, processed, clean_open},
        {"open refused after processing", [&] { open(dir.path("foreign.csv")); }, start_menus, not_a_score_file,
         no_file},
        {"open faulty file", [&] { open(dir.path("faulty.csv")); }, identified_menus, std::nullopt, faulty_open},
        {"processing faulty", [&] { process(); }, faulty_menus, faults_logged, faulty_open},
        {"processing faulty again", [&] { process(); }, faulty_menus, faults_logged, faulty_open},
        {"open accepted after faults", [&] { open(dir.path("clean.csv")); }, identified_menus, std::nullopt,
         clean_open},
        {"processing after faults", [&] { process(); }, processed_menus, processed, clean_open},
        {"open cancelled after processing", [&] { open(""); }, start_menus, std::nullopt, no_file},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(menus(), step.expected);
        EXPECT_EQ(window->windowTitle(), step.caption);
        const std::optional<Box> box = take_box();
        // Checked apart from the contents, because the block below runs only when both sides have
        // a box and would pass over a missing or unexpected one.
        EXPECT_EQ(box.has_value(), step.box.has_value());
        if (box && step.box) {
            EXPECT_EQ(box->caption, step.box->caption);
            EXPECT_EQ(box->text, step.box->text);
            EXPECT_EQ(box->icon, step.box->icon);
        }
        // File and Help must stay usable in each of these states, and the hidden roster item must
        // not appear through the workflow alone.
        EXPECT_TRUE(child<QMenu>("File1")->menuAction()->isEnabled());
        EXPECT_TRUE(child<QMenu>("Help1")->menuAction()->isEnabled());
        EXPECT_FALSE(action("Kotena3")->isVisible());
    }
    // The last Open was cancelled: the records were made anew all the same.
    EXPECT_EQ(window->store()->student_count, 0);
}

TEST_F(window_test, a_faulty_run_appends_to_the_log_of_the_score_files_folder) {
    open(dir.path("faulty.csv"));
    process();
    const std::string once = read_file(dir.path("Error.txt"));
    EXPECT_NE(once.find(sj("faulty.csv")), std::string::npos) << "entries name the bare file";
    process();
    // The second run appends instead of replacing, so the log must be the first run's bytes twice
    // over. That also means an entry may hold nothing that differs between runs, such as a time.
    EXPECT_EQ(read_file(dir.path("Error.txt")), once + once);
}

TEST_F(window_test, a_second_processing_run_gives_the_same_store) {
    open(dir.path("clean.csv"));
    process();
    std::ostringstream first, second;
    // The store is asked for again before each dump, so the test does not depend on its address
    // staying the same across runs. If a run added to the old records, the second dump would list
    // the four students twice.
    dump_store(*window->store(), first);
    process();
    dump_store(*window->store(), second);
    EXPECT_EQ(first.str(), second.str());
}

TEST_F(window_test, the_open_dialog_asks_for_score_files_and_remembers_the_last_name) {
    // This file is refused, yet its name must be offered in the next dialog: the name is
    // remembered by what was chosen, not by what was accepted. The second dialog is cancelled, as
    // only its options matter.
    open(dir.path("foreign.csv"));
    open("");
    ASSERT_EQ(dialogs.dialogs_shown.size(), 2u);
    for (const File_dialog_options& options : dialogs.dialogs_shown) {
        EXPECT_EQ(options.filter, QStringLiteral("コテナデータ(*.csv)"));
        EXPECT_EQ(options.default_suffix, QStringLiteral("csv"));
    }
    EXPECT_EQ(dialogs.dialogs_shown[0].preset_name, QString());
    EXPECT_EQ(dialogs.dialogs_shown[1].preset_name, QStringLiteral("foreign.csv"));
}

TEST_F(window_test, the_chosen_files_folder_becomes_the_working_folder) {
    std::filesystem::create_directory(dir.path("term2"));
    write_file(dir.path("term2/scores.csv"), clean_scores);
    // The current folder is still the root here while the path leads into term2, so a report
    // written to the starting folder would be told apart from one written beside the score file.
    open(dir.path("term2/scores.csv"));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.path("term2")));
    process();
    choose(Cohort_mode::grade, Output_format::text);
    output();
    EXPECT_TRUE(file_exists(dir.path("term2/平均TXT.txt")));
    EXPECT_FALSE(file_exists(dir.path("平均TXT.txt")));
}

// No character of a folder or file name may reach past its own path. (Names
// that are not UTF-8 cannot come through the window's dialogs at all.)
TEST_F(window_test, awkward_folder_and_file_names_touch_only_their_own_files) {
    for (const std::string name : {"x;y", "a b", "q\"u'o", "st*r", "wh?t", "-lead", "new\nline"}) {
        SCOPED_TRACE(name);
        // Opening the file of the round before moved the current folder into that round's folder.
        std::filesystem::current_path(dir.root());
        // The folder that a path cut at ";" or at a line break would hit: "x;y" gives "x" and
        // "new\nline" gives "new". In the other names find_first_of() finds nothing, substr()
        // keeps the whole name, and `first` is the named folder itself.
        const std::string first = dir.path(name.substr(0, name.find_first_of(";\n")));
        std::filesystem::create_directories(dir.path(name));
        // Accepts a folder that is already there, as happens when `first` equals the folder made
        // above.
        std::filesystem::create_directories(first);
        // The witness: it must still hold "keep" after opening, processing and output.
        write_file(first + "/keep", "keep");
        write_file(dir.path(name + "/Error.txt"), "stale");
        write_file(dir.path(name + "/" + name + ".csv"), clean_scores);
        open(dir.path(name + "/" + name + ".csv"));
        EXPECT_EQ(menus(), identified_menus);
        EXPECT_FALSE(file_exists(dir.path(name + "/Error.txt")));
        process();
        choose(Cohort_mode::grade, Output_format::text);
        output();
        EXPECT_EQ(read_file(first + "/keep"), "keep");
        EXPECT_TRUE(file_exists(dir.path(name + "/平均TXT.txt")));
        // Processing and output have each left a box that is not checked here; they are dropped
        // before the next round.
        dialogs.boxes.clear();
    }
}

// What a second start of the program hands over.
TEST_F(window_test, a_handed_file_opens_as_the_open_command_does_once_no_box_is_open) {
    window->show();
    std::filesystem::create_directory(dir.path("term"));
    write_file(dir.path("term/clean.csv"), clean_scores);
    open(dir.path("clean.csv"));
    process();
    // Takes the box of the run away, so that boxes found later can come only from the handed file.
    take_box();
    ASSERT_EQ(menus(), processed_menus);
    const size_t dialogs_before = dialogs.dialogs_shown.size();

    // Two logs, one in the folder in use and one beside the handed file. Neither may go until the
    // file is really opened, and then both must.
    write_file(dir.path("Error.txt"), "the log of the file open before");
    write_file(dir.path("term/Error.txt"), "stale");
    QDialog box(window.get());
    // Any application-modal window counts as an open box, so a plain dialog is enough to hold the
    // hand-over back.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    window->handOver(QString::fromStdString(dir.path("term/clean.csv")));
    // Runs the event loop for 400 ms, so a hand-over that did not wait for the box would have gone
    // through by the checks below.
    QTest::qWait(400);
    EXPECT_EQ(menus(), processed_menus) << "nothing starts while a box is open";
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.root()));

    box.hide();
    // The waiting file is opened from the event loop some time after the box has closed, so the
    // test polls for the new state instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menus() == identified_menus; }));
    // Both files are called clean.csv, so the title cannot tell them apart; the working folder
    // can.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.path("term")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("コテナ － clean.csv"));
    // As after 開く: the log of the folder it was in and the log beside the file are gone.
    EXPECT_FALSE(file_exists(dir.path("Error.txt")));
    EXPECT_FALSE(file_exists(dir.path("term/Error.txt")));
    EXPECT_EQ(dialogs.dialogs_shown.size(), dialogs_before) << "no dialog";
    EXPECT_FALSE(take_box().has_value());

    // The same box as for a file chosen in the dialog.
    window->handOver(QString::fromStdString(dir.path("foreign.csv")));
    // Taken without running the event loop in between: with nothing modal open, handOver() deals
    // with the file before it returns.
    expect_box(take_box(), QStringLiteral("データファイルにエラーあり"), QStringLiteral("コテナのデータではない"));
    EXPECT_EQ(menus(), start_menus);

    // Without a file the window only comes to the front.
    open(dir.path("clean.csv"));
    window->handOver(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(menus(), identified_menus);
    EXPECT_FALSE(take_box().has_value());
}

TEST_F(window_test, a_file_that_cannot_be_read_offers_to_choose_again) {
    // A folder named like a score file: it opens but cannot be read.
    std::filesystem::create_directory(dir.path("folder.csv"));
    const QString expected_text = QStringLiteral("ファイル「%1」を開けない。\nファイルではなくフォルダーである")
                                      .arg(QString::fromStdString(dir.path("folder.csv")));

    // Answers the box with no, so the command ends after a single dialog with no file open.
    dialogs.retry_answers = {false};
    open(dir.path("folder.csv"));
    expect_box(take_box(), QStringLiteral("オープンエラー"), expected_text);
    EXPECT_EQ(menus(), start_menus);
    EXPECT_EQ(dialogs.dialogs_shown.size(), 1u);

    dialogs.retry_answers = {true};
    // open() below puts its own answer behind this one. The first dialog therefore gives the
    // folder, the box is answered with a retry, and the second dialog gives clean.csv. With the
    // one dialog of the first half that makes three.
    dialogs.open_answers.push_back(QString::fromStdString(dir.path("folder.csv")));
    open(dir.path("clean.csv"));
    expect_box(take_box(), QStringLiteral("オープンエラー"), expected_text);
    EXPECT_EQ(menus(), identified_menus);
    ASSERT_EQ(dialogs.dialogs_shown.size(), 3u);
    // The dialog of the retry starts from the name that has just failed.
    EXPECT_EQ(dialogs.dialogs_shown[2].preset_name, QStringLiteral("folder.csv"));
}

TEST_F(window_test, a_file_argument_opens_as_the_open_command_would) {
    std::filesystem::create_directory(dir.path("term"));
    write_file(dir.path("term/clean.csv"), clean_scores);
    write_file(dir.path("term/foreign.csv"), foreign_file);
    std::filesystem::create_directory(dir.path("term/folder.csv"));
    const QString data_fault = QStringLiteral("データファイルにエラーあり");
    const QString open_error = QStringLiteral("オープンエラー");

    // What an Open leaves behind: menus, boxes, working folder, the stale log
    // beside the file.
    struct Outcome {
        Menus menus;
        std::vector<Box> boxes;
        std::filesystem::path folder;
        bool stale_log_left;
    };
    // Sets up the same start each time, a stale log beside the file and the root as current
    // folder, then records what `act` leaves behind. The boxes are copied before they are cleared,
    // so the next outcome holds only its own.
    auto outcome = [&](const std::function<void()>& act) {
        write_file(dir.path("term/Error.txt"), "stale");
        std::filesystem::current_path(dir.root());
        act();
        Outcome o{menus(), dialogs.boxes, std::filesystem::current_path(), file_exists(dir.path("term/Error.txt"))};
        dialogs.boxes.clear();
        return o;
    };
    struct Case {
        const char* file;
        const char* argument;  // as typed on a command line, from the starting folder
        Menus menus;
        std::optional<Box> box;
    };
    // The foreign file is reached by a detour through "..", which must not change the result. The
    // folder's message gives the full path from dir.path(), although the argument was just
    // "term/folder.csv".
    const Case cases[] = {
        {"term/clean.csv", "term/clean.csv", identified_menus, std::nullopt},
        {"term/foreign.csv", "term/../term/foreign.csv", start_menus,
         Box{data_fault, QStringLiteral("コテナのデータではない")}},
        {"term/folder.csv", "term/folder.csv", start_menus,
         Box{open_error, QStringLiteral("ファイル「%1」を開けない。\nファイルではなくフォルダーである")
                             .arg(QString::fromStdString(dir.path("term/folder.csv")))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome by_dialog = outcome([&] { open(dir.path(c.file)); });
        // Written only now, because opening by dialog removes the log of the starting folder.
        // Opening by argument must leave it, and this is the one respect in which the two ways
        // differ.
        write_file(dir.path("Error.txt"), "the starting folder's log");
        const Outcome by_argument = outcome([&] { window->openFile(QString::fromLatin1(c.argument)); });
        EXPECT_EQ(by_argument.menus, c.menus);
        EXPECT_EQ(window->windowTitle(),
                  c.menus == identified_menus ? QStringLiteral("コテナ － clean.csv") : QStringLiteral("コテナ"));
        ASSERT_EQ(by_argument.boxes.size(), c.box ? 1u : 0u);
        if (c.box) expect_box(by_argument.boxes[0], c.box->caption, c.box->text);
        // Holds for all three cases: the working folder moves to the file's folder even when the
        // file is refused or cannot be read.
        EXPECT_EQ(by_argument.folder, std::filesystem::path(dir.path("term")));
        EXPECT_FALSE(by_argument.stale_log_left);
        EXPECT_TRUE(file_exists(dir.path("Error.txt"))) << "no dialog, so the starting folder keeps its log";

        EXPECT_EQ(by_dialog.menus, by_argument.menus);
        ASSERT_EQ(by_dialog.boxes.size(), by_argument.boxes.size());
        for (size_t i = 0; i < by_dialog.boxes.size(); ++i) {
            EXPECT_EQ(by_dialog.boxes[i].caption, by_argument.boxes[i].caption);
            EXPECT_EQ(by_dialog.boxes[i].text, by_argument.boxes[i].text);
        }
        EXPECT_EQ(by_dialog.folder, by_argument.folder);
        EXPECT_EQ(by_dialog.stale_log_left, by_argument.stale_log_left);
    }

    // 再試行 after a file that cannot be read leads to the Open dialog.
    const size_t dialogs_before = dialogs.dialogs_shown.size();
    dialogs.retry_answers = {true};
    dialogs.open_answers.push_back(QString::fromStdString(dir.path("term/clean.csv")));
    window->openFile(QString::fromStdString(dir.path("term/folder.csv")));
    // openFile() asks for nothing by itself, so the one extra dialog comes from the retry.
    EXPECT_EQ(dialogs.dialogs_shown.size(), dialogs_before + 1);
    ASSERT_TRUE(take_box().has_value());
    EXPECT_EQ(menus(), identified_menus);

    // Opened from the argument, the file is ready for processing.
    window->openFile(QString::fromStdString(dir.path("term/clean.csv")));
    process();
    expect_box(take_box(), QStringLiteral("終了通知"), QStringLiteral("集計作業が終了しました"), Icon::information);
    EXPECT_EQ(menus(), processed_menus);
    EXPECT_EQ(window->store()->student_count, 4);
}

TEST_F(window_test, the_settings_are_the_controls_text_at_processing_time) {
    open(dir.path("clean.csv"));
    process();
    // Refers into the store, so its values are checked before the second run, which may replace
    // what it points to.
    const Run_settings& defaults = window->store()->settings;
    EXPECT_EQ(std::string(defaults.exam_name), sj("前期中間試験"));
    EXPECT_EQ(std::string(defaults.grade_label), sj("１年"));
    EXPECT_EQ(defaults.subjects_per_page, 15);
    EXPECT_EQ(defaults.classes_per_page, 7);

    child<QComboBox>("ComboBox1")->setCurrentIndex(4);
    auto* grade = child<QComboBox>("ComboBox2");
    // The label box is editable, so a text that is not among its items must reach the store as
    // well.
    grade->lineEdit()->clear();
    type_text(grade->lineEdit(), QStringLiteral("専攻科"));
    // Eight steps up from 15 would give 23, but the control stops at 20. Three steps down from 7
    // give 4.
    for (int i = 0; i < 8; ++i) child<QWidget>("UpDown1")->findChild<QToolButton*>("Up")->click();
    for (int i = 0; i < 3; ++i) child<QWidget>("UpDown2")->findChild<QToolButton*>("Down")->click();
    EXPECT_EQ(child<QLineEdit>("Edit1")->text(), QStringLiteral("20"));
    EXPECT_EQ(child<QLineEdit>("Edit2")->text(), QStringLiteral("4"));
    // The settings are taken from the controls when processing runs, so a second run is needed
    // before the store shows the new ones.
    process();
    const Run_settings& chosen = window->store()->settings;
    EXPECT_EQ(std::string(chosen.exam_name), sj("１学期中間試験"));
    EXPECT_EQ(std::string(chosen.grade_label), sj("専攻科"));
    EXPECT_EQ(chosen.subjects_per_page, 20);
    EXPECT_EQ(chosen.classes_per_page, 4);
}

TEST_F(window_test, the_controls_start_with_their_items_defaults_and_hints) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("コテナ"));
    // Equal smallest and largest sizes fix the size of the window, and the pixel positions
    // expected below depend on that.
    EXPECT_EQ(window->minimumSize(), QSize(510, 354));
    EXPECT_EQ(window->maximumSize(), QSize(510, 354));
    auto* exam = child<QComboBox>("ComboBox1");
    EXPECT_EQ(exam->count(), 14);
    EXPECT_EQ(exam->currentText(), QStringLiteral("前期中間試験"));
    EXPECT_EQ(exam->itemText(13), QStringLiteral("学力診断試験"));
    EXPECT_TRUE(exam->isEditable());
    EXPECT_EQ(exam->toolTip(), QStringLiteral("今回の試験名を選ぶのだよ。。"));
    auto* grade = child<QComboBox>("ComboBox2");
    EXPECT_EQ(grade->count(), 3);
    EXPECT_EQ(grade->currentText(), QStringLiteral("１年"));
    EXPECT_EQ(grade->toolTip(), QStringLiteral("学年を選ぼうじゃないか。"));
    EXPECT_TRUE(child<QLineEdit>("Edit1")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>("Edit1")->text(), QStringLiteral("15"));
    EXPECT_EQ(child<QLineEdit>("Edit2")->text(), QStringLiteral("7"));
    EXPECT_EQ(child<QWidget>("UpDown1")->toolTip(), QStringLiteral("よく見て左栗ッ苦しましょ。"));
    EXPECT_TRUE(child<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_EQ(child<QLabel>("Label7")->text() + child<QLabel>("Label8")->text(), QStringLiteral("学年"));
    EXPECT_EQ(child<QWidget>("RadioGroup1")->findChildren<QRadioButton*>().at(0)->text(),
              QStringLiteral("LaTeX2e ファイル"));
    EXPECT_TRUE(child<QWidget>("RadioGroup1")->findChildren<QRadioButton*>().at(0)->isChecked());
    EXPECT_EQ(child<QFrame>("Panel2")->geometry(), QRect(147, 158, 34, 34));
    EXPECT_EQ(child<QFrame>("Panel7")->size(), QSize(488, 296));

    // The frame sits in the middle of the space below the menu bar.
    window->show();
    const QRect frame(child<QFrame>("Panel7")->mapTo(window.get(), QPoint(0, 0)), QSize(488, 296));
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a bar that ends at
    // row 20 and a frame that starts at row 30 leave 30 - 20 - 1 = 9 free rows, 21 to 29. The
    // tolerance of 1 allows for an odd total, which cannot be split evenly.
    const int above = frame.top() - window->menuBar()->geometry().bottom() - 1;
    const int below = window->height() - frame.bottom() - 1;
    EXPECT_LE(std::abs(above - below), 1) << above << " above, " << below << " below";
    EXPECT_LE(std::abs(frame.left() - (window->width() - frame.right() - 1)), 1);
}

TEST_F(window_test, the_spin_buttons_stop_at_their_bounds) {
    struct Case {
        const char* spin;
        const char* edit;
        const char* button;
        int clicks;
        const char* expected;
    };
    // The rows share one window, so each starts where the one before stopped. From 15, five clicks
    // already reach 20, and from there 19 reach 1; the surplus clicks show that the value stays at
    // its bound.
    const Case cases[] = {
        {"UpDown1", "Edit1", "Up", 30, "20"},
        {"UpDown1", "Edit1", "Down", 40, "1"},
        {"UpDown2", "Edit2", "Up", 30, "12"},
        {"UpDown2", "Edit2", "Down", 40, "1"},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.clicks; ++i) child<QWidget>(c.spin)->findChild<QToolButton*>(c.button)->click();
        EXPECT_EQ(child<QLineEdit>(c.edit)->text(), QString::fromLatin1(c.expected)) << c.spin << " " << c.button;
    }
    // The arrow keys in the edit step it too; typing changes nothing.
    QLineEdit* edit = child<QLineEdit>("Edit1");
    // Edit1 stands at 1 after the rows above: two steps up and one down give 2, and the typed 9
    // must not be added.
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
}

TEST_F(window_test, typed_settings_keep_to_what_cp932_and_the_store_can_hold) {
    const QString exam_limit = QStringLiteral("試験名は全角14文字（半角29文字）までです。");
    const QString grade_limit = QStringLiteral("学年は全角4文字（半角9文字）までです。");
    const QString refused = QStringLiteral("この文字は使えない");
    struct Case {
        const char* box;
        QString typed;
        QString pasted;  // after the typed text, at the end
        QString kept;
        QString tip;  // what the box says, if anything
    };
    // The limits are in CP932 bytes: a full-width character takes two, a half-width one takes one,
    // and so does half-width katakana. Fourteen full-width characters make 28, so "x" still fits
    // into 29 and "y" does not. "１年ｸﾗｽ専" comes to 2 + 2 + 3 + 2 = 9, the whole of the grade label,
    // so 攻 is dropped.
    const Case cases[] = {
        // 29 bytes for the exam name: 14 full-width characters and one more byte.
        {"ComboBox1",
         QStringLiteral("あいうえおかきくけこさしすせそ"),
         {},
         QStringLiteral("あいうえおかきくけこさしすせ"),
         exam_limit},
        {"ComboBox1",
         QStringLiteral("あいうえおかきくけこさしすせxy"),
         {},
         QStringLiteral("あいうえおかきくけこさしすせx"),
         exam_limit},
        {"ComboBox1",
         QStringLiteral("あいうえおかきくけこさしすせx"),
         {},
         QStringLiteral("あいうえおかきくけこさしすせx"),
         {}},
        // A pasted name keeps the part that fits.
        {"ComboBox1",
         {},
         QStringLiteral("第２回学力推移調査（令和８年度１２月実施）"),
         QStringLiteral("第２回学力推移調査（令和８年"),
         exam_limit},
        {"ComboBox1", QStringLiteral("ab"), QStringLiteral("第２回学力推移調査（令和８年度"),
         QStringLiteral("ab第２回学力推移調査（令和８"), exam_limit},
        // 9 bytes for the grade label.
        {"ComboBox2", QStringLiteral("１２３４５"), {}, QStringLiteral("１２３４"), grade_limit},
        {"ComboBox2", QStringLiteral("１２３４ab"), {}, QStringLiteral("１２３４a"), grade_limit},
        {"ComboBox2", QStringLiteral("１"), QStringLiteral("年ｸﾗｽ専攻"), QStringLiteral("１年ｸﾗｽ専"), grade_limit},
        {"ComboBox2", {}, QStringLiteral("専攻科"), QStringLiteral("専攻科"), {}},
        // Characters without a CP932 form are refused one by one, with a word.
        {"ComboBox1", QStringLiteral("A한B😀C"), {}, QStringLiteral("ABC"), refused},
        {"ComboBox2", QStringLiteral("①髙"), {}, QStringLiteral("①髙"), {}},
        {"ComboBox2", QStringLiteral("1€"), {}, QStringLiteral("1"), refused},
    };
    window->show();
    for (const Case& c : cases) {
        const std::string name = std::string(c.box) + " " + c.typed.toStdString() + " " + c.pasted.toStdString();
        auto* box = child<QComboBox>(c.box);
        QLineEdit* edit = box->lineEdit();
        edit->clear();
        // The tip of the case before must be gone, or a case that expects no tip would find the
        // old one. hideText() need not take effect at once, so the next line waits for it.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        type_text(edit, c.typed);
        if (!c.pasted.isEmpty()) {
            // Pasting is a path of its own: the text arrives in one piece and must be cut to what
            // fits, while type_text() offers one character at a time. The cursor stands after the
            // typed text, so the paste is added at the end.
            QApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(edit->text().toStdString(), c.kept.toStdString()) << name;
        // The cursor must end up behind the last character kept, also when part of the input was
        // refused, so that typing goes on from there.
        EXPECT_EQ(edit->cursorPosition(), c.kept.size()) << name;
        EXPECT_EQ((QToolTip::isVisible() ? QToolTip::text() : QString()).toStdString(), c.tip.toStdString()) << name;
    }
}

TEST_F(window_test, output_writes_exactly_the_three_files_of_the_format_and_cohort_mode) {
    struct Row {
        Cohort_mode mode;
        Output_format format;
        std::array<const char*, 3> files;  // in the order written
    };
    // Only the first name depends on the mode, 学年 for grade and 類型 for track. The order within a
    // row must match that of render_reports(), because names and contents are paired by index
    // below.
    const Row rows[] = {
        {Cohort_mode::grade, Output_format::latex, {"学年TeX.tex", "平均TeX.tex", "学級TeX.tex"}},
        {Cohort_mode::grade, Output_format::csv, {"学年CSV.csv", "平均CSV.csv", "学級CSV.csv"}},
        {Cohort_mode::grade, Output_format::text, {"学年TXT.txt", "平均TXT.txt", "学級TXT.txt"}},
        {Cohort_mode::track, Output_format::latex, {"類型TeX.tex", "平均TeX.tex", "学級TeX.tex"}},
        {Cohort_mode::track, Output_format::csv, {"類型CSV.csv", "平均CSV.csv", "学級CSV.csv"}},
        {Cohort_mode::track, Output_format::text, {"類型TXT.txt", "平均TXT.txt", "学級TXT.txt"}},
    };
    for (const Row& row : rows) {
        // The difference of the addresses is the index of the row, so the rows get the folders "0"
        // to "5". This needs the loop to take `row` by reference.
        const std::string folder = dir.path(std::to_string(&row - rows));
        std::filesystem::create_directory(folder);
        write_file(folder + "/scores.csv", clean_scores);
        open(folder + "/scores.csv");
        process();
        // The mode is read at output time, so it may change after processing.
        choose(row.mode, row.format);
        output();
        std::set<std::string> expected_names{"scores.csv"};
        // Rendered afresh from the store the window has just written from, so the files must match
        // it byte for byte.
        const auto reports = render_reports(*window->store(), row.mode, row.format);
        for (size_t i = 0; i < row.files.size(); ++i) {
            const char* name = row.files[i];
            expected_names.insert(name);
            EXPECT_TRUE(test::same_bytes(reports[i].bytes, read_file(folder + "/" + name))) << name;
        }
        // Compares the whole folder, so a fourth report or a forgotten temporary file fails as
        // surely as a missing one.
        EXPECT_EQ(names_in(folder), expected_names);
        dialogs.boxes.clear();
    }
}

// Operations that fail for chosen report names, each with its errno: the
// write (a full disk) or the rename (a folder that takes no new name).
class Failing_reports : public File_ops {
public:
    explicit Failing_reports(std::map<std::string, int> errors) : errors_(std::move(errors)) {}
    int make_temp(std::string& path_template) override {
        // write() is given only a descriptor, so the report it belongs to is noted here. A failed
        // call is not noted. If a number is used again after a close, the new entry replaces the
        // old.
        const int fd = File_ops::make_temp(path_template);
        if (fd >= 0) names_[fd] = report_name(path_template);
        return fd;
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        // For a descriptor that make_temp() did not note, names_[fd] adds an empty name. The tests
        // list no failure under that name, so such a write goes through to the base class.
        const auto failing = errors_.find(names_[fd]);
        // Only ENOSPC strikes while writing. A report listed with another error is written in full
        // to its temporary file and fails in rename() instead, so both stages of saving get
        // tested.
        if (failing != errors_.end() && failing->second == ENOSPC) {
            errno = ENOSPC;
            return -1;
        }
        return File_ops::write(fd, data, size);
    }
    int rename(const std::string& from, const std::string& to) override {
        const auto failing = errors_.find(bare_name(to));
        // Any listed error counts here. `to` is the final path, so its bare name is the report's
        // name and needs no trimming.
        if (failing != errors_.end()) {
            errno = failing->second;
            return -1;
        }
        return File_ops::rename(from, to);
    }

private:
    // ".平均CSV.csv.XXXXXX" -> "平均CSV.csv"
    static std::string report_name(const std::string& temp) {
        const std::string name = bare_name(temp);
        // Takes off the leading dot and the seven bytes of ".XXXXXX", eight in all. The example
        // has 1 + 6 + 3 + 4 + 7 = 21 bytes in UTF-8, which leaves 13 for "平均CSV.csv". The name
        // must have at least those eight bytes, or the unsigned count would wrap around.
        return name.substr(1, name.size() - 8);
    }
    std::map<std::string, int> errors_;
    std::map<int, std::string> names_;
};

// Two classes of two students, two subjects: the cohort list's three tables
// are a page each, the averages report's two tables share one, and each
// class has a tally and an individual sheet.
constexpr size_t cohort_list_sheets = 3, averages_sheets = 1, class_report_sheets = 4;

void expect_b4_landscape(const std::vector<test::Pdf_page_size>& sizes) {
    // JIS B4 is 364 by 257 mm; at 72 points to the inch the long side is 364 / 25.4 × 72 = 1031.8,
    // rounded to 1032. An empty list passes without a check, so callers compare the number of
    // sheets as well.
    for (const auto& size : sizes) {
        EXPECT_EQ(size.width, 1032);
        EXPECT_EQ(size.height, 729);
    }
}

TEST_F(window_test, the_pdf_choice_writes_exactly_its_three_files_on_b4) {
    for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track}) {
        const std::string folder = dir.path(mode == Cohort_mode::grade ? "grade" : "track");
        std::filesystem::create_directory(folder);
        write_file(folder + "/scores.csv", clean_scores);
        open(folder + "/scores.csv");
        process();
        // Called for the mode. The format it sets is replaced at once by the fourth button, the
        // PDF one.
        choose(mode, Output_format::latex);
        child<QWidget>("RadioGroup1")->findChildren<QRadioButton*>().at(3)->setChecked(true);
        // Drops the box of the processing run, so that take_box() finds only the one from the
        // output.
        dialogs.boxes.clear();
        output();
        const std::optional<Box> box = take_box();
        ASSERT_TRUE(box.has_value());
        EXPECT_TRUE(box->text.startsWith(QStringLiteral("出力作業が終了しました"))) << box->text.toStdString();
        const std::string cohort_list = mode == Cohort_mode::grade ? "学年PDF.pdf" : "類型PDF.pdf";
        EXPECT_EQ(names_in(folder), (std::set<std::string>{"scores.csv", cohort_list, "平均PDF.pdf", "学級PDF.pdf"}));
        const std::pair<std::string, size_t> sheets[] = {
            {cohort_list, cohort_list_sheets}, {"平均PDF.pdf", averages_sheets}, {"学級PDF.pdf", class_report_sheets}};
        for (const auto& [name, count] : sheets) {
            const auto sizes = test::pdf_page_sizes(folder + "/" + name);
            EXPECT_EQ(sizes.size(), count) << name;
            expect_b4_landscape(sizes);
        }
    }
}

TEST_F(window_test, printing_previews_the_three_reports_and_prints_every_sheet) {
    // In the output menu right after the file output, so usable exactly when it is.
    const QList<QAction*> items = child<QMenu>("Output")->actions();
    // Must hold before the two items are accessed by index.
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0], action("FOutput"));
    EXPECT_EQ(items[1], action("PrintOut"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("印刷(&P)"));
    EXPECT_TRUE(items[1]->isVisible());

    open(dir.path("clean.csv"));
    process();
    dialogs.boxes.clear();
    // The scripted print dialog prints to this file instead of a printer, so the sheets can be
    // counted afterwards.
    dialogs.print_to = QString::fromStdString(dir.path("printed.pdf"));
    action("PrintOut")->trigger();
    // All of them unless one is chosen, in the order they are written.
    ASSERT_EQ(dialogs.choices.size(), 1u);
    EXPECT_EQ(dialogs.choices[0],
              (QStringList{QStringLiteral("すべて（学年・平均・学級）"), QStringLiteral("学年：成績一覧表"),
                           QStringLiteral("平均：平均点一覧表・受験者総数一覧表"),
                           QStringLiteral("学級：集計結果・個人票")}));
    ASSERT_EQ(dialogs.previews.size(), 1u);
    EXPECT_EQ(dialogs.previews[0].layout.pageSize().id(), QPageSize::JisB4);
    EXPECT_EQ(dialogs.previews[0].layout.orientation(), QPageLayout::Landscape);
    // 3 + 1 + 4 = 8 sheets. The preview and the printed file must both have that number.
    const size_t all = cohort_list_sheets + averages_sheets + class_report_sheets;
    EXPECT_EQ(dialogs.previews[0].sheets, static_cast<int>(all));
    EXPECT_TRUE(dialogs.boxes.empty());
    const auto sizes = test::pdf_page_sizes(dir.path("printed.pdf"));
    EXPECT_EQ(sizes.size(), all);
    expect_b4_landscape(sizes);
    // Nothing is written beside the score file.
    EXPECT_EQ(names_in(dir.root()), (std::set<std::string>{"clean.csv", "faulty.csv", "foreign.csv", "printed.pdf"}));

    // Cancelled, the choice shows no preview; in 類型 mode it says so.
    choose(Cohort_mode::track, Output_format::latex);
    // -1 stands for a cancelled choice. The preview count stays at the 1 from the first print,
    // while the list of choices has been shown a second time.
    dialogs.choose_answers = {-1};
    action("PrintOut")->trigger();
    EXPECT_EQ(dialogs.previews.size(), 1u);
    ASSERT_EQ(dialogs.choices.size(), 2u);
    // value() gives an empty string for a position the list does not have, so a list that is too
    // short fails the comparison and not the access.
    EXPECT_EQ(dialogs.choices[1].value(0), QStringLiteral("すべて（類型・平均・学級）"));
    EXPECT_EQ(dialogs.choices[1].value(1), QStringLiteral("類型：成績一覧表"));
}

// With one report printed, the preview's numbers, the print dialog's range
// and the numbers at the sheets' feet are the same numbers.
TEST_F(window_test, one_report_printed_numbers_its_sheets_as_the_preview_and_the_print_dialog) {
    struct Case {
        int report;       // in the list: 1 cohort list, 2 averages, 3 class reports
        size_t sheets;    // the report's sheets
        int first, last;  // the range asked for; 0 for all
        std::vector<std::string> feet;
    };
    // Printing only the last sheet of the cohort list must still give "3 / 3" and not "1 / 1": the
    // numbers belong to the report, not to the range that was asked for.
    const Case cases[] = {
        {1, cohort_list_sheets, 3, 3, {"3 / 3"}},
        {2, averages_sheets, 0, 0, {"1 / 1"}},
        {3, class_report_sheets, 2, 3, {"2 / 4", "3 / 4"}},
    };
    open(dir.path("clean.csv"));
    process();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        Temp_dir out;
        // Emptied in each round, so that the counts below cover one print alone.
        dialogs.previews.clear();
        dialogs.print_dialogs.clear();
        dialogs.choose_answers = {c.report};
        dialogs.print_to = QString::fromStdString(out.path("printed.pdf"));
        dialogs.print_first = c.first;
        dialogs.print_last = c.last;
        action("PrintOut")->trigger();
        ASSERT_EQ(dialogs.previews.size(), 1u);
        EXPECT_EQ(dialogs.previews[0].sheets, static_cast<int>(c.sheets));
        // Exactly one print dialog, told the number of sheets of the chosen report and not of all
        // three.
        EXPECT_EQ(dialogs.print_dialogs, std::vector<int>{static_cast<int>(c.sheets)});
        std::vector<std::string> feet;
        for (const test::Pdf_page& page : test::pdf_words(out.path("printed.pdf"))) {
            const auto lines = test::pdf_lines(page);
            std::string foot;
            // The foot is the last line of text on the sheet. Its words are joined with single
            // spaces, so "3", "/" and "3" become "3 / 3".
            for (const std::string& word : lines.back()) foot += (foot.empty() ? "" : " ") + word;
            feet.push_back(foot);
        }
        EXPECT_EQ(feet, c.feet);
    }
}

TEST_F(window_test, reports_that_cannot_be_written_are_named_with_the_reason_and_leave_the_old_files) {
    using Names = std::array<const char*, 3>;
    const Names csv{"学年CSV.csv", "平均CSV.csv", "学級CSV.csv"};
    const Names pdf{"学年PDF.pdf", "平均PDF.pdf", "学級PDF.pdf"};
    struct Case {
        int format;  // the button of RadioGroup1
        // Refers to one of the two arrays above, which therefore have to be declared before the
        // table.
        const Names& names;
        std::map<std::string, int> failing;
        QString text;
    };
    // EACCES and ENOSPC each have a wording of their own, while EXDEV is shown by its number. That
    // number is filled in with arg(), since its value is up to the platform. With two failures the
    // files are named in the order they are written.
    const Case cases[] = {
        {1,
         csv,
         {{"平均CSV.csv", EACCES}},
         QStringLiteral("次のファイルに出力できなかった：\n平均CSV.csv：アクセスが許可されていない")},
        {1,
         csv,
         {{"学年CSV.csv", ENOSPC}, {"学級CSV.csv", EXDEV}},
         QStringLiteral(
             "次のファイルに出力できなかった：\n学年CSV.csv：ディスクの空きが足りない\n学級CSV.csv：(エラー番号 %1)")
             .arg(EXDEV)},
        {3,
         pdf,
         {{"学級PDF.pdf", ENOSPC}},
         QStringLiteral("次のファイルに出力できなかった：\n学級PDF.pdf：ディスクの空きが足りない")},
    };
    for (const Case& c : cases) {
        Temp_dir folder;
        write_file(folder.path("scores.csv"), clean_scores);
        // Old reports are put in place first, so that a kept file can be told from a replaced one.
        for (const char* name : c.names) write_file(folder.path(name), "old");
        // Declared before `form`, which works through it, so it is destroyed after the form. The
        // form shares `dialogs` with the fixture's window, and its boxes and answers go through
        // the same queues.
        Failing_reports ops(c.failing);
        TForm1 form(dialogs, ops);
        dialogs.open_answers.push_back(QString::fromStdString(folder.path("scores.csv")));
        // open(), process() and output() drive the fixture's window, so the actions of this form
        // are triggered directly.
        form.findChild<QAction*>("Open1")->trigger();
        form.findChild<QAction*>("Sagyou")->trigger();
        form.findChild<QRadioButton*>("RadioButton1")->setChecked(true);
        form.findChild<QWidget*>("RadioGroup1")->findChildren<QRadioButton*>().at(c.format)->setChecked(true);
        dialogs.boxes.clear();
        form.findChild<QAction*>("FOutput")->trigger();
        expect_box(take_box(), QStringLiteral("出力エラー"), c.text);
        for (const char* name : c.names) {
            const bool failed = c.failing.count(name) != 0;
            // Tests both directions: a report set to fail must still hold the old bytes, and one
            // that worked must not.
            EXPECT_EQ(read_file(folder.path(name)) == "old", failed) << name;
        }
        EXPECT_EQ(names_in(folder.root()), (std::set<std::string>{"scores.csv", c.names[0], c.names[1], c.names[2]}))
            << "no temporary file is left";
    }
}

TEST_F(window_test, a_score_file_gone_before_processing_stops_the_run) {
    struct Case {
        const char* what;
        const char* file;
        int runs_before;
        Menus after;
    };
    // A file that was processed falls back to identified_menus, so Output is closed again. A
    // faulty one keeps the log and the editor from its earlier run.
    const Case cases[] = {
        {"identified", "clean.csv", 0, identified_menus},
        {"processed", "clean.csv", 1, identified_menus},
        {"faulty", "faulty.csv", 1, faulty_menus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a copy, because the file is removed below and the fixture's own files are
        // needed for the next case.
        write_file(dir.path("scores.csv"), read_file(dir.path(c.file)));
        open(dir.path("scores.csv"));
        for (int i = 0; i < c.runs_before; ++i) process();
        dialogs.boxes.clear();
        std::filesystem::remove(dir.path("scores.csv"));
        process();
        expect_box(take_box(), QStringLiteral("オープンエラー"),
                   QStringLiteral("データファイルを開くことができない。"));
        EXPECT_EQ(menus(), c.after);
        // The records of an earlier clean run must not survive the failed one, or the results of a
        // file that is gone could still be written.
        EXPECT_EQ(window->store()->student_count, 0);
    }
}

TEST_F(window_test, open_sends_the_old_logs_of_both_folders_to_the_trash) {
    std::filesystem::create_directory(dir.path("other"));
    write_file(dir.path("other/scores.csv"), clean_scores);
    // The freedesktop.org trash keeps its files in "Trash/files" below XDG_DATA_HOME, which
    // SetUp() points at this private folder.
    const std::string trash = data_home.path("Trash/files");

    // Cancelled: only the log of the folder current before the dialog goes.
    write_file(dir.path("Error.txt"), "here");
    write_file(dir.path("other/Error.txt"), "there");
    open("");
    EXPECT_FALSE(file_exists(dir.path("Error.txt")));
    EXPECT_TRUE(file_exists(dir.path("other/Error.txt")));

    // Accepted: the chosen file's folder loses its stale log too, whatever
    // the identification says.
    for (const char* content : {"again", "refused"}) {
        write_file(dir.path("Error.txt"), content);
        // The Open of the first pass moved the working folder to "other", so it is set back for
        // the log in the root to be the current one again.
        std::filesystem::current_path(dir.root());
        // Turns the same path into a foreign file for the second pass: the log beside it must go
        // although the file is refused.
        if (std::string(content) == "refused") write_file(dir.path("other/scores.csv"), foreign_file);
        open(dir.path("other/scores.csv"));
        EXPECT_FALSE(file_exists(dir.path("Error.txt"))) << content;
        EXPECT_FALSE(file_exists(dir.path("other/Error.txt"))) << content;
        // Puts back the log beside the score file, which the Open has just taken away, for the
        // next pass.
        write_file(dir.path("other/Error.txt"), "there");
    }
    // One log from the cancelled Open and two from each of the two passes: 1 + 2 × 2 = 5. All were
    // called "Error.txt", so the trash must have kept them apart under different names.
    EXPECT_EQ(names_in(trash).size(), 5u);
}

TEST_F(window_test, the_hidden_roster_item_shows_for_one_use_after_the_gesture) {
    open(dir.path("clean.csv"));
    process();
    choose(Cohort_mode::track, Output_format::latex);
    QWidget* surface = window->centralWidget();
    QWidget* panel = child<QWidget>("Panel7");
    QAction* item = action("Kotena3");
    // Ctrl+Alt+K arms the item without showing anything; the right click that follows makes it
    // visible.
    auto gesture = [&] { QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier); };
    // The point (3, 3) lies in the margin around the frame: the window is 510 wide and the frame
    // 488, which leaves 11 on either side.
    auto press = [&](QWidget* on, Qt::MouseButton button) { QTest::mouseClick(on, button, {}, QPoint(3, 3)); };

    press(surface, Qt::RightButton);
    EXPECT_FALSE(item->isVisible()) << "a right click alone";
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    press(surface, Qt::RightButton);
    EXPECT_FALSE(item->isVisible()) << "Ctrl without Alt";
    gesture();
    // Disarms, so the right click after it must have no effect.
    press(surface, Qt::LeftButton);
    press(surface, Qt::RightButton);
    EXPECT_FALSE(item->isVisible()) << "a left click disarms";
    gesture();
    // A click on the panel neither shows the item nor disarms it, which the click on the surface
    // below confirms without a new gesture.
    press(panel, Qt::RightButton);
    EXPECT_FALSE(item->isVisible()) << "a panel is not the window's surface";
    press(surface, Qt::RightButton);
    EXPECT_TRUE(item->isVisible()) << "still armed after the panel";

    dialogs.boxes.clear();
    item->trigger();
    EXPECT_FALSE(item->isVisible());
    // The roster follows the mode chosen above, and it is written to the score file's folder,
    // which is also the root here.
    EXPECT_TRUE(test::same_bytes(render_roster(*window->store(), Cohort_mode::track).bytes,
                                 read_file(dir.path("Kotena3.dat"))));
    EXPECT_TRUE(dialogs.boxes.empty()) << "nothing is announced";
    // Using the item has hidden and disarmed it, so the right click alone no longer brings it
    // back.
    press(surface, Qt::RightButton);
    EXPECT_FALSE(item->isVisible()) << "a new gesture is needed";
}

TEST_F(window_test, the_picture_panel_jumps_but_stays_inside_the_frame) {
    QWidget* image = child<QWidget>("Image1");
    QWidget* panel = child<QWidget>("Panel2");
    const QRect frame(QPoint(0, 0), child<QWidget>("Panel7")->size());
    const QRect cohort_panel = child<QWidget>("Panel8")->geometry();
    std::set<std::pair<int, int>> places;
    // The places differ from move to move, so a great many are tried to reach the edges of the
    // frame and the surroundings of Panel8.
    for (int i = 0; i < 3000; ++i) {
        // Sent straight to the picture, which therefore receives the move wherever its panel has
        // jumped to; no real pointer has to follow it.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(image, &move);
        ASSERT_TRUE(frame.contains(panel->geometry()))
            << "move " << i << " left the panel at " << panel->x() << "," << panel->y();
        ASSERT_FALSE(panel->geometry().intersects(cohort_panel))
            << "move " << i << " hid the 学年/類型 panel at " << panel->x() << "," << panel->y();
        // Only distinct places are kept, so the count at the end tells a panel that jumps about
        // from one that swings between a few spots.
        places.insert({panel->x(), panel->y()});
    }
    EXPECT_GT(places.size(), 100u) << "the panel jumps about";
}

TEST_F(window_test, a_disabled_menu_neither_opens_nor_lights_up_by_its_access_key) {
    window->show();
    QApplication::setActiveWindow(window.get());
    // Access keys work in the active window. Without this the checks that nothing opens could pass
    // merely because the keys never arrived.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QMenuBar* bar = window->menuBar();
    QMenu* dsyori = child<QMenu>("DSyori");
    QMenu* output = child<QMenu>("Output");

    for (QMenu* menu : {dsyori, output}) {
        // Alt+D is the access key of DSyori and Alt+K that of Output; no file is open yet, so both
        // menus are disabled.
        QTest::keyClick(window.get(), menu == dsyori ? Qt::Key_D : Qt::Key_K, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(bar->activeAction(), nullptr) << menu->objectName().toStdString();
        EXPECT_FALSE(menu->isVisible()) << menu->objectName().toStdString();
    }

    // Alt alone puts the bar in keyboard mode, where a bare letter picks a title.
    QTest::keyClick(window.get(), Qt::Key_Alt);
    // Sent to the bar itself, since in keyboard mode it is the bar that takes the letter.
    QTest::keyClick(bar, Qt::Key_D);
    QApplication::processEvents();
    EXPECT_NE(bar->activeAction(), dsyori->menuAction());
    EXPECT_FALSE(dsyori->isVisible());
    // Leaves the keyboard mode, so that Alt+D below starts from an idle bar.
    QTest::keyClick(bar, Qt::Key_Escape);

    // Once enabled, the same key opens it.
    open(dir.path("clean.csv"));
    QTest::keyClick(window.get(), Qt::Key_D, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(bar->activeAction(), dsyori->menuAction());
    EXPECT_TRUE(dsyori->isVisible());
    dsyori->hide();
}

TEST_F(window_test, the_editors_input_starts_at_the_score_file_the_window_has_open) {
    TForm3 editor(dialogs);
    // Takes the log window, the editor, the manual and the version window in that order. Only the
    // editor matters here, and null is passed for the others.
    window->setSideWindows(nullptr, &editor, nullptr, nullptr);
    std::filesystem::create_directory(dir.path("term2"));
    write_file(dir.path("term2/scores.csv"), faulty_scores);
    open(dir.path("term2/scores.csv"));
    process();
    std::filesystem::current_path(dir.root());  // wherever the current folder is by then

    // No answer is queued: the dialog is wanted only for the options it was opened with.
    editor.findChild<QPushButton*>("BitBtn1")->click();
    const File_dialog_options& options = dialogs.dialogs_shown.back();
    // The folder must come from the open score file, because the current folder has just been set
    // back to the root.
    EXPECT_EQ(options.folder, QString::fromStdString(dir.path("term2")));
    EXPECT_EQ(options.preset_name, QStringLiteral("scores.csv"));
    EXPECT_EQ(options.selected_filter, QStringLiteral("CSV ファイル(*.csv)"));
}

TEST_F(window_test, the_menus_open_the_side_windows_and_the_editor_closes_the_cycle) {
    // The side windows belong to this test and end with its body, before TearDown() destroys the
    // main window, which was given only their addresses.
    TForm2 errors;
    TForm3 editor(dialogs);
    TForm4 manual;
    TForm5 about;
    window->setSideWindows(&errors, &editor, &manual, &about);
    auto* input = editor.findChild<QPushButton*>("BitBtn1");
    auto* save = editor.findChild<QPushButton*>("BitBtn2");
    // Nothing can be saved at first; the faulty run below is what enables the button.
    EXPECT_FALSE(save->isEnabled());

    open(dir.path("faulty.csv"));
    process();
    EXPECT_TRUE(input->isEnabled());
    EXPECT_TRUE(save->isEnabled()) << "a faulty run enables 入力 and 保存";

    action("Errortxt")->trigger();
    EXPECT_TRUE(errors.isVisible());
    EXPECT_FALSE(errors.isModal());
    // The new log, with the line its entry names as the run read it.
    EXPECT_EQ(errors.findChild<QPlainTextEdit*>("Memo1")->toPlainText().toStdString(),
              "\nfaulty.csv 3 行目の得点が不適切である。\n　3 行目：$,1,1,生徒Ａ,180,70");
    action("Manual")->trigger();
    EXPECT_TRUE(manual.isVisible());
    EXPECT_FALSE(manual.isModal());

    // The modal windows run their own loop; each closes itself once shown.
    bool editor_was_modal = false;
    // Queued before the trigger, because DEdit returns only after the editor has closed. The timer
    // fires inside the editor's own loop, notes the state while the window is up, and closes it;
    // without the reject() the trigger would not return.
    QTimer::singleShot(0, &editor, [&] {
        editor_was_modal = editor.isVisible() && QApplication::activeModalWidget() == &editor;
        editor.reject();
    });
    action("DEdit")->trigger();
    EXPECT_TRUE(editor_was_modal);
    bool about_was_modal = false;
    QTimer::singleShot(0, &about, [&] {
        about_was_modal = about.isVisible() && QApplication::activeModalWidget() == &about;
        about.reject();
    });
    action("Version")->trigger();
    EXPECT_TRUE(about_was_modal);

    // Saving the corrected file leaves only Open.
    dialogs.save_answers.push_back(QString::fromStdString(dir.path("fixed.csv")));
    // The save reaches back to the main window: the faulty file counts as closed, and the workflow
    // starts again from Open.
    save->click();
    EXPECT_TRUE(file_exists(dir.path("fixed.csv")));
    EXPECT_EQ(menus(), start_menus);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("コテナ")) << "no file is open any more";
}

// Off at start, on the frame under the page settings, clear of every other
// control and of the frame's edges.
TEST_F(window_test, the_analysis_box_starts_off_and_stands_clear_of_the_other_controls) {
    auto* box = child<QCheckBox>("CheckBox1");
    EXPECT_EQ(box->text(), QStringLiteral("分析・個人成績票も出力する"));
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());
    auto* frame = child<QWidget>("Panel7");
    EXPECT_EQ(box->parentWidget(), frame);
    window->show();
    // Shrinks the frame by 2 pixels on each side, 488 by 296 to 484 by 292, so the box may not
    // touch the border either.
    EXPECT_TRUE(QRect(QPoint(2, 2), frame->size() - QSize(4, 4)).contains(box->geometry()));
    EXPECT_GE(box->width(), box->sizeHint().width()) << "its words are cut";
    // Direct children only, because their geometry is in the frame's coordinates like that of the
    // box. A nested control has its parent's coordinates and lies within a parent that is
    // compared.
    for (QWidget* other : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == box || other == child<QWidget>("Panel2")) continue;  // the picture roams over everything
        EXPECT_FALSE(other->geometry().intersects(box->geometry())) << other->objectName().toStdString();
    }
}

// With the box on, the output writes the analysis and the report cards
// beside the three reports, as CSV (the bytes of the model's CSV files) and
// as PDF on B4; a file that cannot be written is named as any other.
TEST_F(window_test, the_analysis_box_adds_the_four_analysis_files_to_the_output) {
    struct Case {
        Cohort_mode mode;
        Output_format format;
        std::set<std::string> reports;
    };
    // One case has text reports and the other PDF: the analysis must come as CSV and as PDF
    // whichever format the reports have.
    const Case cases[] = {
        {Cohort_mode::grade, Output_format::text, {"学年TXT.txt", "平均TXT.txt", "学級TXT.txt"}},
        {Cohort_mode::track, Output_format::pdf, {"類型PDF.pdf", "平均PDF.pdf", "学級PDF.pdf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        Temp_dir folder;
        write_file(folder.path("scores.csv"), clean_scores);
        open(folder.path("scores.csv"));
        process();
        choose(c.mode, c.format);
        // Ticked after processing, so the box has to be read at output time, as the mode and the
        // format are.
        child<QCheckBox>("CheckBox1")->setChecked(true);
        dialogs.boxes.clear();
        output();
        const std::optional<Box> box = take_box();
        ASSERT_TRUE(box.has_value());
        EXPECT_TRUE(box->text.startsWith(QStringLiteral("出力作業が終了しました"))) << box->text.toStdString();
        std::set<std::string> expected = c.reports;
        expected.insert({"scores.csv", "分析CSV.csv", "個票CSV.csv", "分析PDF.pdf", "個票PDF.pdf"});
        EXPECT_EQ(names_in(folder.root()), expected);
        // The CSV files are compared byte for byte with a fresh rendering; the PDFs are checked by
        // the number and size of their sheets.
        const auto csv = render_analysis(*window->store(), c.mode);
        for (const Report_file& file : csv)
            EXPECT_TRUE(test::same_bytes(file.bytes, read_file(folder.path(file.name)))) << file.name;
        // The cohort and each class on a sheet of its own; two classes of two slips.
        const std::pair<const char*, size_t> pdfs[] = {{"分析PDF.pdf", 3}, {"個票PDF.pdf", 2}};
        for (const auto& [name, sheets] : pdfs) {
            const auto sizes = test::pdf_page_sizes(folder.path(name));
            EXPECT_EQ(sizes.size(), sheets) << name;
            expect_b4_landscape(sizes);
        }
    }

    // Unticked, the three reports alone.
    Temp_dir folder;
    write_file(folder.path("scores.csv"), clean_scores);
    open(folder.path("scores.csv"));
    process();
    choose(Cohort_mode::grade, Output_format::csv);
    // The same window was ticked in the loop above, so the tick has to be taken off for this part.
    child<QCheckBox>("CheckBox1")->setChecked(false);
    output();
    EXPECT_EQ(names_in(folder.root()),
              (std::set<std::string>{"scores.csv", "学年CSV.csv", "平均CSV.csv", "学級CSV.csv"}));
}

TEST_F(window_test, an_analysis_file_that_cannot_be_written_is_named_with_the_others_written) {
    Temp_dir folder;
    write_file(folder.path("scores.csv"), clean_scores);
    // Stands in for an earlier output and must survive the failed write, which the read at the end
    // confirms.
    write_file(folder.path("個票PDF.pdf"), "old");
    // ENOSPC makes write() fail on the temporary file, so the rename onto the old file should not
    // be reached.
    Failing_reports ops({{"個票PDF.pdf", ENOSPC}});
    TForm1 form(dialogs, ops);
    dialogs.open_answers.push_back(QString::fromStdString(folder.path("scores.csv")));
    form.findChild<QAction*>("Open1")->trigger();
    form.findChild<QAction*>("Sagyou")->trigger();
    form.findChild<QWidget*>("RadioGroup1")->findChildren<QRadioButton*>().at(1)->setChecked(true);
    form.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
    dialogs.boxes.clear();
    form.findChild<QAction*>("FOutput")->trigger();
    expect_box(take_box(), QStringLiteral("出力エラー"),
               QStringLiteral("次のファイルに出力できなかった：\n個票PDF.pdf：ディスクの空きが足りない"));
    EXPECT_EQ(read_file(folder.path("個票PDF.pdf")), "old");
    // One failure must stop neither the reports nor the other analysis files. The complete set is
    // present, 個票PDF.pdf being the old one, and no temporary file remains.
    EXPECT_EQ(names_in(folder.root()),
              (std::set<std::string>{"scores.csv", "学年CSV.csv", "平均CSV.csv", "学級CSV.csv", "分析CSV.csv",
                                     "個票CSV.csv", "分析PDF.pdf", "個票PDF.pdf"}));
}

// With the box on, 印刷 offers each analysis document after the reports, and
// prints it alone, its sheets numbered on their own.
TEST_F(window_test, printing_offers_the_analysis_and_the_report_cards_when_the_box_is_on) {
    open(dir.path("clean.csv"));
    process();
    child<QCheckBox>("CheckBox1")->setChecked(true);
    // Ticking the box adds the last two entries. The track mode chosen below puts 類型 into the
    // first, second and fifth.
    const QStringList expected{
        QStringLiteral("すべて（類型・平均・学級）"),           QStringLiteral("類型：成績一覧表"),
        QStringLiteral("平均：平均点一覧表・受験者総数一覧表"), QStringLiteral("学級：集計結果・個人票"),
        QStringLiteral("成績分析：類型と組ごとの統計と分布"),   QStringLiteral("個人成績票：一人一枚の成績票")};
    choose(Cohort_mode::track, Output_format::latex);
    struct Case {
        int chosen;
        size_t sheets;  // the cohort and two classes; two classes of two slips
        const char* title;
    };
    // 4 and 5 are positions in the list above, where 0 prints all and 1 to 3 are the reports. The
    // analysis has a sheet for the cohort and one for each class, 1 + 2 = 3; the report cards fill
    // one for each of the two classes.
    const Case cases[] = {{4, 3, "成績分析（"}, {5, 2, "個人成績票"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        Temp_dir out;
        // The previews and choices of the round before are dropped, so that the counts below cover
        // this print alone.
        dialogs.previews.clear();
        dialogs.choices.clear();
        dialogs.choose_answers = {c.chosen};
        dialogs.print_to = QString::fromStdString(out.path("printed.pdf"));
        action("PrintOut")->trigger();
        ASSERT_EQ(dialogs.choices.size(), 1u);
        EXPECT_EQ(dialogs.choices[0], expected);
        ASSERT_EQ(dialogs.previews.size(), 1u);
        EXPECT_EQ(dialogs.previews[0].sheets, static_cast<int>(c.sheets));
        EXPECT_EQ(dialogs.previews[0].layout.pageSize().id(), QPageSize::JisB4);
        const std::vector<test::Pdf_page> pages = test::pdf_words(out.path("printed.pdf"));
        ASSERT_EQ(pages.size(), c.sheets);
        for (size_t n = 0; n < pages.size(); ++n) {
            const auto lines = test::pdf_lines(pages[n]);
            // `all` joins the words without spaces, so the title is found even if the text of the
            // sheet comes back split in the middle of it. `foot` keeps single spaces, because the
            // numbers are compared in the form "1 / 3".
            std::string all, foot;
            for (const auto& line : lines)
                for (const std::string& word : line) all += word;
            for (const std::string& word : lines.back()) foot += (foot.empty() ? "" : " ") + word;
            EXPECT_NE(all.find(c.title), std::string::npos) << "sheet " << n + 1;
            // Counting starts at 1 within the chosen document: the first sheet of the report cards
            // reads "1 / 2", whatever comes before it in the list.
            EXPECT_EQ(foot, std::to_string(n + 1) + " / " + std::to_string(c.sheets));
        }
    }
}

}  // namespace
}  // namespace kotena
