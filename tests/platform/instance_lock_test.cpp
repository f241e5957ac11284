/*
 * Checks with real files, environment variables and a child process that one copy of a program at
 * a time can hold its Instance_lock. The fixture gives each test a folder with a program file in
 * it and points XDG_RUNTIME_DIR there, which keeps the locks apart from those of a program in real
 * use. Whether a lock is still held is mostly seen from outside, by a second Instance_lock that
 * tries for the same program.
 */
#include "platform/instance_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "test_support.h"

namespace kotena {
namespace {

using test::Temp_dir;
using test::write_file;
using Outcome = Instance_lock::Outcome;

// Points the lock folder at a private folder for the length of a test.
class Runtime_dir {
public:
    explicit Runtime_dir(const std::string& value) {
        // The value is copied before setenv, which may invalidate the pointer from getenv. A
        // variable that was not set leaves old_ empty, and the destructor then unsets it instead
        // of setting it to an empty string.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
        ::setenv("XDG_RUNTIME_DIR", value.c_str(), 1);
    }
    ~Runtime_dir() {
        if (old_)
            ::setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<std::string> old_;
};

struct instance_lock_test : ::testing::Test {
    // dir comes before runtime and program, which are built from it. Destruction runs the other
    // way, so the variable is restored before dir is destroyed.
    Temp_dir dir;
    Runtime_dir runtime{dir.root()};
    std::string program = dir.path("kotena");
    void SetUp() override { write_file(program, "#!"); }
};

TEST_F(instance_lock_test, a_second_copy_of_the_same_program_is_refused_until_the_first_lets_go) {
    Instance_lock first, second;
    EXPECT_EQ(first.acquire(program), Outcome::taken);
    // Both locks live in one process, so ownership per process, as with fcntl record locks, would
    // not refuse the second.
    EXPECT_EQ(second.acquire(program), Outcome::held);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(program), Outcome::taken);
}

TEST_F(instance_lock_test, the_lock_is_keyed_by_the_canonical_program_path) {
    Instance_lock first;
    ASSERT_EQ(first.acquire(program), Outcome::taken);
    // The same file reached through a link or a detour is the same program.
    ASSERT_EQ(::symlink(program.c_str(), dir.path("link").c_str()), 0);
    Instance_lock other;
    EXPECT_EQ(other.acquire(dir.path("link")), Outcome::held);
    EXPECT_EQ(other.acquire(dir.root() + "/./kotena"), Outcome::held);
    // A copy in another folder is another program.
    ::mkdir(dir.path("copy").c_str(), 0700);
    write_file(dir.path("copy/kotena"), "#!");
    EXPECT_EQ(other.acquire(dir.path("copy/kotena")), Outcome::taken);
}

TEST_F(instance_lock_test, the_lock_file_lives_in_the_runtime_folder_else_the_temp_folder) {
    const std::string path = instance_lock_path(program);
    EXPECT_EQ(path.rfind(dir.root() + "/kotena-", 0), 0u) << path;
    Instance_lock lock;
    ASSERT_EQ(lock.acquire(program), Outcome::taken);
    EXPECT_TRUE(test::file_exists(path));
    // The socket of the hand-over lies beside it, named after the same program.
    EXPECT_EQ(instance_socket_path(program), path.substr(0, path.size() - 5) + ".sock") << path;

    // A relative runtime folder is passed over: the path then starts with TMPDIR when that is
    // absolute, else with /tmp.
    Runtime_dir relative("run/user");
    const char* tmp = std::getenv("TMPDIR");
    const std::string temp = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
    EXPECT_EQ(instance_lock_path(program).rfind(temp, 0), 0u) << instance_lock_path(program);
}

TEST_F(instance_lock_test, a_missing_lock_folder_leaves_the_program_unguarded) {
    Runtime_dir missing(dir.path("no/such/folder"));
    Instance_lock lock;
    EXPECT_EQ(lock.acquire(program), Outcome::unavailable);
    EXPECT_FALSE(lock.held());
}

TEST_F(instance_lock_test, moving_a_lock_keeps_it_held_once) {
    Instance_lock first;
    ASSERT_EQ(first.acquire(program), Outcome::taken);
    Instance_lock moved(std::move(first));
    EXPECT_TRUE(moved.held());
    first.release();  // the moved-from lock must not drop the lock
    Instance_lock other;
    EXPECT_EQ(other.acquire(program), Outcome::held);
    // Assigning an empty lock over moved must let go of what it held.
    moved = Instance_lock();
    EXPECT_EQ(other.acquire(program), Outcome::taken);
}

TEST_F(instance_lock_test, the_kernel_releases_the_lock_of_a_killed_copy) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Instance_lock lock;
        const char taken = lock.acquire(program) == Outcome::taken ? 'y' : 'n';
        (void)!::write(ready[1], &taken, 1);
        // The child never reaches a destructor, so only its death can free the lock.
        for (;;) ::pause();
    }
    char taken = 0;
    // Blocks until the child has tried for the lock, so the parent's attempt cannot come first.
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, 'y');
    Instance_lock lock;
    EXPECT_EQ(lock.acquire(program), Outcome::held);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid has returned, so the child is gone and its descriptors are closed; right after kill
    // alone the lock could still be held.
    EXPECT_EQ(lock.acquire(program), Outcome::taken);
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace kotena
