// Real file-system faults, provoked in a child process: a read-only folder
// (with the rights of an ordinary user, even when the tests run as root)
// and a disk that fills up midway (a file-size limit).
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/file_ops.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::read_file;
using test::Temp_dir;
using test::write_file;

// Runs `body` in a child; returns its exit status (0 when it returned true).
int in_child(const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body() ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

bool become_ordinary_user() {
    if (::geteuid() != 0) return true;
    return ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

size_t entries_in(const std::string& folder) {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.exists();
    return n;
}

TEST(file_system_faults_test, a_read_only_folder_keeps_the_old_report) {
    Temp_dir dir;
    const std::string folder = dir.path("reports");
    std::filesystem::create_directory(folder);
    write_file(folder + "/report.txt", "old report");
    ::chmod(dir.root().c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
    const int status = in_child([&] {
        if (!become_ordinary_user()) return false;
        return !write_file_atomically(folder + "/report.txt", "new report", Durability::derived);
    });
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_file(folder + "/report.txt"), "old report");
    EXPECT_EQ(entries_in(folder), 1u);
}

TEST(file_system_faults_test, a_full_disk_midway_keeps_the_old_report) {
    Temp_dir dir;
    write_file(dir.path("report.txt"), "old report");
    const int status = in_child([&] {
        ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing us
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
        return !write_file_atomically(dir.path("report.txt"), std::string(100000, 'x'), Durability::derived);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_file(dir.path("report.txt")), "old report");
    EXPECT_EQ(entries_in(dir.root()), 1u);
}

}  // namespace
}  // namespace kotena
