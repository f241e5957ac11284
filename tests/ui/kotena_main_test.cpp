// The window program itself, run as separate processes on the offscreen
// platform, each with a private runtime folder for its lock.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/instance_lock.h"
#include "test_support.h"

#ifdef KOTENA_GUI_PATH

namespace kotena {
namespace {

using test::Temp_dir;

// Whether the process holds an flock, read from the kernel's list of locks
// so that looking does not take the lock away from it.
bool holds_flock(qint64 pid) {
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, owner;
        fields >> number >> kind >> advisory >> mode >> owner;
        if (kind == "FLOCK" && owner == std::to_string(pid)) return true;
    }
    return false;
}

template <class Condition>
bool wait_for(Condition condition, int milliseconds = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) return false;
        QThread::msleep(50);
    }
    return true;
}

// Whether a running copy listens in `folder` for what later starts hand it.
bool listens_in(const Temp_dir& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.root()))
        if (entry.path().extension() == ".sock" && entry.is_socket()) return true;
    return false;
}

// Where the process works: the Open command enters the score file's folder.
std::string working_folder(qint64 pid) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/cwd", error).string();
}

class kotena_main_test : public ::testing::Test {
protected:
    Temp_dir runtime;
    Temp_dir elsewhere;

    // Starts `program` with `arguments` in `folder` (`elsewhere` when empty).
    void start(QProcess& process, const QString& program, const QStringList& arguments = {},
               const std::string& folder = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.root()));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:verify_asan_link_order=0"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QString::fromStdString(folder.empty() ? elsewhere.root() : folder));
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForStarted()) << program.toStdString();
    }

    // What `process` has said on its error output until it says `text`.
    QString wait_for_words(QProcess& process, const QString& text) {
        QString said;
        wait_for([&] {
            process.waitForReadyRead(50);
            said += QString::fromLocal8Bit(process.readAllStandardError());
            return said.contains(text);
        });
        return said;
    }
};

const QString refusal = QStringLiteral("『コテナ』は既に起動されています。");

TEST_F(kotena_main_test, a_second_start_brings_the_running_copy_forward_and_ends_and_a_copy_elsewhere_runs) {
    const QString program = QStringLiteral(KOTENA_GUI_PATH);

    QProcess first;
    start(first, program);
    ASSERT_TRUE(wait_for([&] { return holds_flock(first.processId()) && listens_in(runtime); }))
        << "the first copy takes the lock and listens";

    QProcess second;
    start(second, program);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(QString::fromLocal8Bit(second.readAllStandardError()).contains(refusal));
    EXPECT_EQ(first.state(), QProcess::Running) << "the first copy is not disturbed";
    EXPECT_EQ(working_folder(first.processId()), std::filesystem::canonical(elsewhere.root()));

    // The same program in another folder is another program.
    const std::string copy = elsewhere.path("kotena");
    std::filesystem::copy_file(KOTENA_GUI_PATH, copy);
    QProcess third;
    start(third, QString::fromStdString(copy));
    EXPECT_TRUE(wait_for([&] { return holds_flock(third.processId()); }));
    EXPECT_EQ(third.state(), QProcess::Running);

    for (QProcess* process : {&first, &third}) {
        process->kill();
        process->waitForFinished();
    }
}

TEST_F(kotena_main_test, a_file_given_to_a_second_start_is_opened_by_the_running_copy) {
    const QString program = QStringLiteral(KOTENA_GUI_PATH);
    QProcess first;
    start(first, program);
    ASSERT_TRUE(wait_for([&] { return holds_flock(first.processId()) && listens_in(runtime); }));

    // Named relative to where the second start runs, as a file manager may.
    Temp_dir data;
    test::write_file(data.path("scores.csv"), test::sj_lines({"F,KOTENA", "#,組,番,氏名,国語", "$,1,1,生徒Ａ,80"}));
    QProcess second;
    start(second, program, {QStringLiteral("scores.csv")}, data.root());
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(QString::fromLocal8Bit(second.readAllStandardError()).contains(refusal));
    // The running copy opened it as 開く does, entering its folder.
    const std::string folder = std::filesystem::canonical(data.root());
    EXPECT_TRUE(wait_for([&] { return working_folder(first.processId()) == folder; }))
        << working_folder(first.processId());
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

TEST_F(kotena_main_test, a_running_copy_that_takes_no_files_still_refuses_a_second_start) {
    // An older copy holds the lock but does not listen: this test stands for it.
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_RUNTIME_DIR", runtime.root().c_str(), 1);
    Instance_lock older;
    const Instance_lock::Outcome taken = older.acquire(KOTENA_GUI_PATH);
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    ASSERT_EQ(taken, Instance_lock::Outcome::taken);

    QProcess second;
    start(second, QStringLiteral(KOTENA_GUI_PATH), {QStringLiteral("scores.csv")});
    const QString said = wait_for_words(second, refusal);
    EXPECT_TRUE(said.contains(refusal)) << said.toStdString();
    EXPECT_FALSE(holds_flock(second.processId()));
    second.kill();
    second.waitForFinished();
}

}  // namespace
}  // namespace kotena

#endif
