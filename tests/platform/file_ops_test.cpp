/*
 * Checks that replacing a file is all or nothing, that deleting moves exactly one file to the
 * trash, and how paths are taken apart and joined. The replacing tests hand write_file_atomically
 * a File_ops whose overrides fail or count single system calls and otherwise pass them on to the
 * real ones, so real files in a temporary folder show the outcome. After a simulated failure they
 * look at the result, the old content and the number of entries in the folder, which gives away a
 * forgotten temporary file. The trash tests point XDG_DATA_HOME into their own temporary folder
 * and unset it at the end.
 */
#include "platform/file_ops.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "test_support.h"

namespace kotena {
namespace {

using test::read_file;
using test::Temp_dir;
using test::write_file;

// Fails one chosen operation, as a full disk, a vanished folder or a file
// server that loses the data on its way would, each with its own errno.
struct Failing_ops : File_ops {
    int fail_write_number = 0;  // 1-based; 0 = never
    bool fail_rename = false;
    bool fail_make_temp = false;
    bool fail_fsync = false;
    bool fail_close = false;
    int writes = 0;
    int make_temp(std::string& path_template) override {
        if (!fail_make_temp) return File_ops::make_temp(path_template);
        errno = EROFS;
        return -1;
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        // The count goes up before it is compared, so 0 never matches. Only this one write fails
        // and the next would succeed again, so the code under test has to remember the failure
        // itself.
        if (++writes == fail_write_number) {
            errno = ENOSPC;
            return -1;
        }
        // Short writes force the loop to go on.
        return File_ops::write(fd, data, size > 3 ? 3 : size);
    }
    int fsync(int fd) override {
        if (!fail_fsync) return File_ops::fsync(fd);
        errno = EIO;
        return -1;
    }
    // The descriptor is gone even when close reports a failure.
    int close(int fd) override {
        // Closes for real first, so that no descriptor leaks from the test, and sets errno last,
        // where the real call can no longer change it.
        const int result = File_ops::close(fd);
        if (!fail_close) return result;
        errno = EDQUOT;
        return -1;
    }
    int rename(const std::string& from, const std::string& to) override {
        if (!fail_rename) return File_ops::rename(from, to);
        errno = EACCES;
        return -1;
    }
};

// exists() follows links: a link to a file that is there counts as an entry of its own, a dangling
// one does not.
size_t entries_in(const std::string& folder) {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.exists();
    return n;
}

// A report and the teacher's score file alike: the new file replaces the
// old one only when every step succeeded, and errno then says which failed.
TEST(file_ops_test, a_file_is_replaced_whole_or_not_at_all) {
    struct Case {
        const char* what;
        Durability durability;
        int fail_write_number;
        bool fail_rename, fail_make_temp, fail_fsync, fail_close;
        int error;  // 0: success expected
    };
    const Durability report = Durability::derived, teachers = Durability::teachers_data;
    // The new content has 11 bytes and goes out in writes of 3, 3, 3 and 2, so a failing second
    // write leaves a temporary file already begun. Each kind of failure has its own errno, which
    // shows that the right step was reported.
    const Case cases[] = {
        {"a report written in short pieces", report, 0, false, false, false, false, 0},
        {"a report, disk full midway", report, 2, false, false, false, false, ENOSPC},
        {"a report, rename refused", report, 0, true, false, false, false, EACCES},
        {"a report, no temporary file", report, 0, false, true, false, false, EROFS},
        {"a report, close fails", report, 0, false, false, false, true, EDQUOT},
        {"a report, not flushed, so a failing flush is never seen", report, 0, false, false, true, false, 0},
        {"a score file written in short pieces", teachers, 0, false, false, false, false, 0},
        {"a score file, disk full midway", teachers, 2, false, false, false, false, ENOSPC},
        {"a score file, rename refused", teachers, 0, true, false, false, false, EACCES},
        {"a score file, close fails", teachers, 0, false, false, false, true, EDQUOT},
        {"a score file, the flush to disk fails", teachers, 0, false, false, true, false, EIO},
    };
    for (const Case& c : cases) {
        Temp_dir dir;
        // Longer than the new content, so that writing over it in place without cutting it off
        // would leave a tail that the comparison below finds.
        write_file(dir.path("file.csv"), "old content that is longer");
        Failing_ops ops;
        ops.fail_write_number = c.fail_write_number;
        ops.fail_rename = c.fail_rename;
        ops.fail_make_temp = c.fail_make_temp;
        ops.fail_fsync = c.fail_fsync;
        ops.fail_close = c.fail_close;
        // Cleared so that a value from an earlier case cannot pass for this one's. It is read only
        // after the call has returned, so cleaning up the temporary file must not change it.
        errno = 0;
        EXPECT_EQ(write_file_atomically(dir.path("file.csv"), "new bytes\r\n", c.durability, ops), c.error == 0)
            << c.what;
        if (c.error != 0) {
            EXPECT_EQ(errno, c.error) << c.what;
        }
        EXPECT_EQ(read_file(dir.path("file.csv")), c.error == 0 ? "new bytes\r\n" : "old content that is longer")
            << c.what;
        EXPECT_EQ(entries_in(dir.root()), 1u) << c.what << ": a temporary file was left behind";
    }
}

// A file made in pieces: the same guarantee whichever piece fails, and when
// making the bytes fails, the failure goes on to the caller.
TEST(file_ops_test, a_file_made_in_pieces_is_replaced_whole_or_not_at_all) {
    // The pieces have 13, 14 and 7 bytes. Written one by one, at most three bytes at a time, they
    // take 5, 5 and 3 writes: write 6 is the first of the second piece and write 13 the last of
    // all. Changing a text here means counting the numbers in the cases again.
    const std::string pieces[] = {"first piece\r\n", "second piece\r\n", "third\r\n"};
    struct Case {
        const char* what;
        int fail_write_number;  // of the underlying writes, three bytes each
        bool throw_after_first;
        bool ok;
    };
    const Case cases[] = {
        {"all pieces written", 0, false, true},
        {"disk full in the second piece", 6, false, false},
        {"disk full at the last write", 13, false, false},
        {"making the bytes fails", 0, true, false},
    };
    for (const Case& c : cases) {
        Temp_dir dir;
        write_file(dir.path("report.txt"), "old");
        Failing_ops ops;
        ops.fail_write_number = c.fail_write_number;
        bool later_pieces_refused = false;
        // Goes on after a refused piece on purpose: a caller that ignores the result of write must
        // still not get a half-written file put in place.
        const auto fill = [&](Byte_writer& file) {
            for (const std::string& piece : pieces) {
                if (!file.write(piece)) later_pieces_refused = true;
                if (c.throw_after_first) throw std::runtime_error("no memory");
            }
        };
        // Stays false when the call throws, which is what the case with the exception expects in
        // ok.
        bool ok = false;
        if (c.throw_after_first)
            EXPECT_THROW(write_file_atomically(dir.path("report.txt"), fill, Durability::derived, ops),
                         std::runtime_error)
                << c.what;
        else
            ok = write_file_atomically(dir.path("report.txt"), fill, Durability::derived, ops);
        EXPECT_EQ(ok, c.ok) << c.what;
        // Holds for the exception too: it comes after a first piece that was accepted, so nothing
        // was refused there.
        EXPECT_EQ(later_pieces_refused, c.fail_write_number != 0) << c.what;
        EXPECT_EQ(read_file(dir.path("report.txt")), c.ok ? pieces[0] + pieces[1] + pieces[2] : "old") << c.what;
        EXPECT_EQ(entries_in(dir.root()), 1u) << c.what << ": a temporary file was left behind";
    }
}

TEST(file_ops_test, real_failures_leave_the_old_file) {
    Temp_dir dir;
    // A file cannot be renamed over a folder, so this fails at the real rename, without any
    // simulated operation.
    std::filesystem::create_directory(dir.path("report.txt"));  // a folder in the way
    EXPECT_FALSE(write_file_atomically(dir.path("report.txt"), "x", Durability::derived));
    EXPECT_FALSE(write_file_atomically(dir.path("missing/report.txt"), "x", Durability::derived));
    if (::geteuid() != 0) {  // root writes into read-only folders anyway
        std::filesystem::create_directory(dir.path("ro"));
        write_file(dir.path("ro/report.txt"), "old");
        ::chmod(dir.path("ro").c_str(), 0555);
        // Mode 0555 on the folder forbids new entries in it. The old file's own permissions do not
        // matter here, since replacing it needs a new entry beside it.
        EXPECT_FALSE(write_file_atomically(dir.path("ro/report.txt"), "new", Durability::derived));
        EXPECT_EQ(read_file(dir.path("ro/report.txt")), "old");
    }
}

TEST(file_ops_test, deleted_files_go_to_the_trash_with_their_origin) {
    Temp_dir dir;
    // Keeps the test out of the user's real trash. Nothing here creates this folder, so
    // move_to_trash has to make it along with files and info.
    const std::string data_home = dir.path("data");
    ::setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    write_file(dir.path("Error.txt"), "log");
    EXPECT_TRUE(move_to_trash(dir.path("Error.txt")));
    EXPECT_FALSE(test::file_exists(dir.path("Error.txt")));
    EXPECT_EQ(read_file(data_home + "/Trash/files/Error.txt"), "log");
    const std::string info = read_file(data_home + "/Trash/info/Error.txt.trashinfo");
    // The three parts must follow each other directly and in this order. The date depends on the
    // clock, so only its key is checked.
    EXPECT_NE(info.find("[Trash Info]\nPath=" + dir.path("Error.txt") + "\nDeletionDate="), std::string::npos);
    // A second file of the same name does not overwrite the first in the trash.
    write_file(dir.path("Error.txt"), "log 2");
    EXPECT_TRUE(move_to_trash(dir.path("Error.txt")));
    // The number goes after the whole name, extension included.
    EXPECT_EQ(read_file(data_home + "/Trash/files/Error.txt.1"), "log 2");
    // A file that is already gone counts as deleted, not as a failure.
    EXPECT_TRUE(move_to_trash(dir.path("never-there.txt")));
    ::unsetenv("XDG_DATA_HOME");
}

// Only the one path goes, whatever its name holds: a ";" once split it in two.
TEST(file_ops_test, exactly_the_named_file_goes_to_the_trash) {
    Temp_dir dir;
    ::setenv("XDG_DATA_HOME", dir.path("data").c_str(), 1);
    // Separators, blanks, quotes, wildcards, a leading dash, a line break and bytes that are not
    // UTF-8. All files are called Error.txt and share one trash, so from the second round on the
    // name there is already taken.
    for (const std::string folder : {"x;y", "a b", "q\"uote", "st*r", "wh?", "-lead", "new\nline", "\xff\xfe"}) {
        SCOPED_TRACE(folder);
        std::filesystem::create_directories(dir.path(folder));
        // The part before a ";" or a line break: "x" for "x;y", "new" for "new\nline". A folder of
        // that name is set up as a decoy, which a path split at that character would hit. For the
        // other names nothing is found, and first equals folder.
        const std::string first = folder.substr(0, folder.find_first_of(";\n"));
        if (first != folder) std::filesystem::create_directories(dir.path(first));
        write_file(dir.path(folder + "/Error.txt"), "log");
        EXPECT_TRUE(move_to_trash(dir.path(folder + "/Error.txt")));
        EXPECT_FALSE(test::file_exists(dir.path(folder + "/Error.txt")));
        // Only the file may go: the folder that held it stays, and so does the decoy.
        EXPECT_TRUE(std::filesystem::is_directory(dir.path(folder)));
        EXPECT_TRUE(std::filesystem::is_directory(dir.path(first)));
    }
    ::unsetenv("XDG_DATA_HOME");
}

// The teacher's score file: a link stays a link, the permissions stay.
TEST(file_ops_test, the_teachers_file_keeps_its_link_and_mode) {
    Temp_dir dir;
    write_file(dir.path("real.csv"), "old");
    ::chmod(dir.path("real.csv").c_str(), 0640);
    // The target is relative to the folder of the link, not to the working directory, so resolving
    // it must start from there.
    ASSERT_EQ(::symlink("real.csv", dir.path("link.csv").c_str()), 0);
    EXPECT_TRUE(write_file_atomically(dir.path("link.csv"), "new", Durability::teachers_data));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("link.csv")));
    EXPECT_EQ(read_file(dir.path("real.csv")), "new");
    struct stat st;
    ASSERT_EQ(::stat(dir.path("real.csv").c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits. 0640 is neither the 0600 that
    // mkstemp gives nor the common 0644, so it must have been carried over from the old file.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The link and its target, and no temporary file beside them.
    EXPECT_EQ(entries_in(dir.root()), 2u);
    // A report replaces whatever stands at its name and follows no link.
    write_file(dir.path("victim.txt"), "keep");
    ASSERT_EQ(::symlink("victim.txt", dir.path("report.txt").c_str()), 0);
    EXPECT_TRUE(write_file_atomically(dir.path("report.txt"), "report", Durability::derived));
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path("report.txt")));
    EXPECT_EQ(read_file(dir.path("victim.txt")), "keep");
}

// Only the teacher's data waits for the disk.
TEST(file_ops_test, only_the_teachers_data_is_flushed) {
    struct Counting_ops : File_ops {
        int syncs = 0;
        int fsync(int fd) override {
            ++syncs;
            return File_ops::fsync(fd);
        }
    };
    Temp_dir dir;
    Counting_ops ops;
    EXPECT_TRUE(write_file_atomically(dir.path("report.txt"), "r", Durability::derived, ops));
    EXPECT_EQ(ops.syncs, 0);
    EXPECT_TRUE(write_file_atomically(dir.path("score.csv"), "s", Durability::teachers_data, ops));
    // The counter runs on from the report, which added nothing, so this one call is the score
    // file's. A further flush through ops, say of the folder, would make the check fail.
    EXPECT_EQ(ops.syncs, 1);
}

// A name without a folder gives ".", and join_path drops that "." again, so taking "c.csv" apart
// and joining it gives back "c.csv". The root keeps its slash, and a folder that ends in one gets
// no second.
TEST(file_ops_test, path_parts) {
    EXPECT_EQ(folder_of("a/b/c.csv"), "a/b");
    EXPECT_EQ(folder_of("c.csv"), ".");
    EXPECT_EQ(folder_of("/c.csv"), "/");
    EXPECT_EQ(bare_name("/x/y/成績.csv"), "成績.csv");
    EXPECT_EQ(join_path(".", "Error.txt"), "Error.txt");
    EXPECT_EQ(join_path("out/", "a"), "out/a");
}

}  // namespace
}  // namespace kotena
