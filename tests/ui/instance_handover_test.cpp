/*
 * Checks how a second start of the program passes a file path to the copy already running, over a
 * local socket tied to the program file. The server lives on the test's thread and needs its event
 * loop, while the blocking client runs on another thread through served(). The fixture points
 * XDG_RUNTIME_DIR at a private folder, so a copy really running on the machine is not contacted.
 */
#include "ui/instance_handover.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>

#include "platform/instance_lock.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::Temp_dir;

// Runs `work` on a thread of its own, as a second process would, while this
// thread's event loop serves the connection.
template <class Result>
Result served(const std::function<Result()>& work) {
    // The async policy is needed: a deferred task never reports ready, and the loop below would
    // not end.
    auto result = std::async(std::launch::async, work);
    // The wait of zero only polls. The time goes to processEvents, without which the server could
    // not answer and the client would run into its timeout.
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return result.get();
}

// A client that sends `message` as it is and returns the answer ("" for none).
QByteArray raw_answer(const std::string& program, const QByteArray& message) {
    // Goes round hand_over, which refuses bad paths before sending, so that the server's own
    // checks are reached.
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(instance_socket_path(program)));
    if (!socket.waitForConnected(5000)) return "no connection";
    socket.write(message);
    socket.waitForBytesWritten(5000);
    // The wait fails on a timeout or when the other side closes without answering; both give the
    // empty result.
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(5000)) return QByteArray();
    return socket.readAll();
}

// A program file, and the lock folder pointed at a private folder.
class handover_test : public ::testing::Test {
protected:
    Temp_dir dir;
    std::string program = dir.path("kotena");

    void SetUp() override {
        // Copied into a string because setenv may invalidate the pointer from getenv. The optional
        // keeps an unset variable apart from an empty one, so TearDown can restore either.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_runtime_ = old;
        ::setenv("XDG_RUNTIME_DIR", dir.root().c_str(), 1);
        test::write_file(program, "#!");
    }
    void TearDown() override {
        if (old_runtime_)
            ::setenv("XDG_RUNTIME_DIR", old_runtime_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<std::string> old_runtime_;
};

TEST_F(handover_test, the_running_copy_takes_an_absolute_path_or_nothing) {
    Handover_server server;
    ASSERT_TRUE(server.listen(program));
    QSignalSpy handed(&server, &Handover_server::handed);
    struct Case {
        const char* note;
        QString path;
        bool taken;
    };
    // The slash counts towards the limit: one slash and MAX_HANDED_PATH_BYTES - 1 letters just
    // fit, one letter more is refused.
    const Case cases[] = {
        {"a score file", QStringLiteral("/home/先生/成績/前期中間.csv"), true},
        {"no file: the window comes to the front", QString(), true},
        {"a relative path is never sent", QStringLiteral("scores.csv"), false},
        {"the longest path", QStringLiteral("/") + QString(MAX_HANDED_PATH_BYTES - 1, QChar(u'a')), true},
        {"a longer one", QStringLiteral("/") + QString(MAX_HANDED_PATH_BYTES, QChar(u'a')), false},
    };
    for (const Case& c : cases) {
        // Server and spy are shared by the cases, so earlier signals must be dropped before
        // counting.
        handed.clear();
        EXPECT_EQ(served<bool>([&] { return hand_over(program, c.path, 5000); }), c.taken) << c.note;
        if (c.taken) {
            // The client may have its answer before the signal is delivered, so pending events run
            // before the count.
            QCoreApplication::processEvents();
            ASSERT_EQ(handed.count(), 1) << c.note;
            EXPECT_EQ(handed.at(0).at(0).toString(), c.path) << c.note;
        } else {
            EXPECT_EQ(handed.count(), 0) << c.note;
        }
    }
}

TEST_F(handover_test, the_running_copy_refuses_what_is_not_an_absolute_path_of_bounded_length) {
    Handover_server server;
    ASSERT_TRUE(server.listen(program));
    QSignalSpy handed(&server, &Handover_server::handed);
    struct Case {
        const char* note;
        QByteArray message;
        QByteArray answer;
    };
    // The lengths 17 and 11 include the terminating zero byte that ends a message. The third
    // message has none, so the server must refuse it by length alone instead of waiting for an
    // end.
    const Case cases[] = {
        {"absolute", QByteArray("/data/scores.csv", 17), "y"},
        {"relative", QByteArray("scores.csv", 11), "n"},
        {"too long, without an end", "/" + QByteArray(MAX_HANDED_PATH_BYTES + 10, 'a'), "n"},
        {"too long, with an end", "/" + QByteArray(MAX_HANDED_PATH_BYTES, 'a') + '\0', "n"},
    };
    for (const Case& c : cases) {
        handed.clear();
        EXPECT_EQ(served<QByteArray>([&] { return raw_answer(program, c.message); }), c.answer) << c.note;
        QCoreApplication::processEvents();
        EXPECT_EQ(handed.count(), c.answer == "y" ? 1 : 0) << c.note;
    }
}

TEST_F(handover_test, the_socket_is_the_users_alone_and_a_stale_one_is_replaced) {
    const std::string socket = instance_socket_path(program);
    // What a copy that crashed left behind.
    test::write_file(socket, "");
    Handover_server server;
    ASSERT_TRUE(server.listen(program));
    struct stat info;
    ASSERT_EQ(::stat(socket.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // The mask 077 picks the permission bits of group and others; all must be off.
    EXPECT_EQ(info.st_mode & 077, 0u) << std::oct << info.st_mode;
    EXPECT_TRUE(served<bool>([&] { return hand_over(program, QString(), 5000); }));
}

TEST_F(handover_test, without_a_running_copy_listening_nothing_is_handed_over) {
    // Nothing listens yet, so the call needs no event loop and can run on this thread.
    EXPECT_FALSE(hand_over(program, QStringLiteral("/data/scores.csv"), 1000));
    // A copy of another program file listens elsewhere.
    ::mkdir(dir.path("copy").c_str(), 0700);
    test::write_file(dir.path("copy/kotena"), "#!");
    Handover_server other;
    ASSERT_TRUE(other.listen(dir.path("copy/kotena")));
    // Here served() matters although failure is expected: if the client reached the other copy by
    // mistake, that server could answer and the test would notice.
    EXPECT_FALSE(served<bool>([&] { return hand_over(program, QString(), 1000); }));
}

}  // namespace
}  // namespace kotena
