// The window program itself, run as separate processes on the offscreen
// platform, each with a private runtime folder for its lock.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <filesystem>
#include <fstream>
#include <sstream>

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

class kotena_main_test : public ::testing::Test {
protected:
    Temp_dir runtime;
    Temp_dir elsewhere;

    void start(QProcess& process, const QString& program) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.root()));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:verify_asan_link_order=0"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QString::fromStdString(elsewhere.root()));
        process.start(program, {});
        ASSERT_TRUE(process.waitForStarted()) << program.toStdString();
    }
};

TEST_F(kotena_main_test, a_second_copy_of_the_same_program_file_is_refused_and_a_copy_elsewhere_is_not) {
    const QString program = QStringLiteral(KOTENA_GUI_PATH);
    const QString refusal = QStringLiteral("『コテナ』は既に起動されています。");

    QProcess first;
    start(first, program);
    ASSERT_TRUE(wait_for([&] { return holds_flock(first.processId()); })) << "the first copy takes the lock";

    QProcess second;
    start(second, program);
    QString said;
    ASSERT_TRUE(wait_for([&] {
        second.waitForReadyRead(50);
        said += QString::fromLocal8Bit(second.readAllStandardError());
        return said.contains(refusal);
    })) << said.toStdString();
    EXPECT_FALSE(holds_flock(second.processId()));
    EXPECT_EQ(first.state(), QProcess::Running) << "the first copy is not disturbed";

    // The same program in another folder is another program.
    const std::string copy = elsewhere.path("kotena");
    std::filesystem::copy_file(KOTENA_GUI_PATH, copy);
    QProcess third;
    start(third, QString::fromStdString(copy));
    EXPECT_TRUE(wait_for([&] { return holds_flock(third.processId()); }));
    EXPECT_FALSE(QString::fromLocal8Bit(third.readAllStandardError()).contains(refusal));

    for (QProcess* process : {&first, &second, &third}) {
        process->kill();
        process->waitForFinished();
    }
}

}  // namespace
}  // namespace kotena

#endif
