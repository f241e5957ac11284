/*
 * Replaces files without ever showing a half-written one, moves files to the desktop trash, and
 * holds the path helpers both need. A replacement is filled under a temporary name in the target's
 * own folder and takes the final name by a rename once all earlier steps have succeeded. Its
 * writing, closing, renaming and removing go through File_ops, so they can be substituted, while
 * the trash code calls the system directly. Failures are reported by return value, with the reason
 * left in errno where the system gave one.
 */
#include "platform/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace kotena {

int File_ops::make_temp(std::string& path_template) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    if (path_template.size() < 6) return -1;
    const size_t tail = path_template.size() - 6;
    // Only a name already taken is worth another try; any other error returns at once. After 100
    // taken names the call gives up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint64_t bits = 0;
        // getentropy, not getrandom: every C library this builds with has it.
        if (::getentropy(&bits, sizeof bits) != 0)
            bits =
                static_cast<uint64_t>(::getpid()) * 2654435761u + static_cast<uint64_t>(std::time(nullptr)) + attempt;
        // Reads the number as base-62 digits, lowest first: 63 would give "bbaaaa".
        for (size_t i = 0; i < 6; ++i, bits /= 62) path_template[tail + i] = letters[bits % 62];
        // The kernel applies the umask to 0666, so no process-wide state changes.
        const int fd = ::open(path_template.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}
ssize_t File_ops::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int File_ops::fsync(int fd) { return ::fsync(fd); }
int File_ops::close(int fd) { return ::close(fd); }
int File_ops::rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }
int File_ops::unlink(const std::string& path) { return ::unlink(path.c_str()); }

File_ops& system_file_ops() {
    static File_ops ops;
    return ops;
}

bool make_folders(const std::string& path, mode_t mode) {
    // Makes the folders from the top down, since mkdir creates one level only: "/a/b" gives "/a",
    // then "/a/b". Starting at 1 keeps a leading slash from producing an empty name.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string part = path.substr(0, i);
            if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string bare_name(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string join_path(const std::string& folder, const std::string& name) {
    // Leaving out "." lets a bare name survive being split and joined again: "a.csv" gives "." and
    // "a.csv", then "a.csv".
    if (folder.empty() || folder == ".") return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

namespace {

// Where the bytes of `path` live: the target of a symbolic link, so that
// replacing the file keeps the link.
std::string resolved_target(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;  // a dangling link is replaced like a file
    std::string target(real);
    std::free(real);
    return target;
}

// The temporary file being filled. A write that stored nothing sets no
// errno, so the error kept may be 0.
class Temp_file final : public Byte_writer {
public:
    Temp_file(int fd, File_ops& ops) : fd_(fd), ops_(ops) {}

    bool write(std::string_view bytes) override {
        // The system may accept only part of the bytes, so the loop goes on with the rest. A call
        // interrupted by a signal is repeated.
        while (!failed_ && !bytes.empty()) {
            const ssize_t n = ops_.write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failed_ = true;
                // Kept at once, because later calls such as close may change errno before the
                // caller sees it.
                error_ = errno;
            } else {
                bytes.remove_prefix(static_cast<size_t>(n));
            }
        }
        return !failed_;
    }
    bool failed() const { return failed_; }
    int error() const { return error_; }

private:
    int fd_;
    File_ops& ops_;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace

bool write_file_atomically(const std::string& path, std::string_view bytes, Durability durability, File_ops& ops) {
    // The writer's result can be ignored here: the failure is remembered in the Temp_file and
    // checked after filling.
    return write_file_atomically(
        path, [bytes](Byte_writer& file) { file.write(bytes); }, durability, ops);
}

bool write_file_atomically(const std::string& path, const std::function<void(Byte_writer&)>& fill,
                           Durability durability, File_ops& ops) {
    // A report replaces whatever stands at its name, a planted link too; the
    // teacher's own file keeps its link and its permissions.
    const bool teachers = durability == Durability::teachers_data;
    const std::string target = teachers ? resolved_target(path) : path;
    // The temporary shares the target's folder because rename cannot cross file systems:
    // "/a/b.csv" is filled as "/a/.b.csv.XXXXXX".
    std::string temp = join_path(folder_of(target), "." + bare_name(target) + ".XXXXXX");
    const int fd = ops.make_temp(temp);
    if (fd < 0) return false;
    struct stat old;
    // Without this the new file would have the default mode, as the rename brings in a new file
    // and not the old one's permissions.
    if (teachers && ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    Temp_file file(fd, ops);
    try {
        fill(file);
    } catch (...) {
        // An exception from `fill` goes on to the caller, but the descriptor and the temporary
        // must not outlive it.
        ops.close(fd);
        ops.unlink(temp);
        throw;
    }
    bool ok = !file.failed();
    if (!ok) errno = file.error();
    // The flush must come before the rename; otherwise a crash could leave the final name on a
    // file whose bytes never reached the disk.
    if (ok && teachers && ops.fsync(fd) != 0) ok = false;
    // Runs even after a failure, so the descriptor is not leaked. Its own error counts too, since
    // some file systems report a failed write only on close.
    if (ops.close(fd) != 0) ok = false;
    if (ok && ops.rename(temp, target) != 0) ok = false;
    if (!ok) {
        const int error = errno;  // the caller reports why, not the cleanup's outcome
        ops.unlink(temp);
        errno = error;
    }
    return ok;
}

namespace {

// An empty result means there is no usable folder. Relative values are ignored, since they would
// depend on the current directory.
std::string trash_folder() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home != nullptr && data_home[0] == '/') return std::string(data_home) + "/Trash";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    return std::string(home) + "/.local/share/Trash";
}

std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::vector<char> buffer(4096);
    if (::getcwd(buffer.data(), buffer.size()) == nullptr) return path;
    return join_path(buffer.data(), path);
}

// Percent-encodes a path for the Path= line of a .trashinfo file.
std::string encode_path(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain)
            out += static_cast<char>(c);
        else {
            // A byte outside the plain set becomes % and two hex digits, so a space is written
            // %20. Multi-byte characters are encoded byte by byte.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

bool move_to_trash(const std::string& path) {
    struct stat st;
    // lstat looks at a link itself, so a link is trashed and its target stays. A file already
    // missing counts as success.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    const std::string trash = trash_folder();
    if (!trash.empty() && make_folders(trash + "/files", 0700) && make_folders(trash + "/info", 0700)) {
        const std::string name = bare_name(path);
        for (int n = 0; n < 1000; ++n) {
            // Successive candidates are "a.csv", "a.csv.1", "a.csv.2" and so on.
            const std::string unique = n == 0 ? name : name + "." + std::to_string(n);
            const std::string info_path = trash + "/info/" + unique + ".trashinfo";
            // Creating the info file exclusively reserves the name before the file is moved, so
            // two programs trashing at once cannot both take it.
            const int fd = ::open(info_path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                break;
            }
            char when[32];
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            ::localtime_r(&now, &local);
            std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
            const std::string info =
                "[Trash Info]\nPath=" + encode_path(absolute(path)) + "\nDeletionDate=" + when + "\n";
            const bool written = ::write(fd, info.data(), info.size()) == static_cast<ssize_t>(info.size());
            ::close(fd);
            // If the move fails, for instance because the trash is on another file system, the
            // info file is removed again so that it describes nothing absent.
            if (written && ::rename(path.c_str(), (trash + "/files/" + unique).c_str()) == 0) return true;
            ::unlink(info_path.c_str());
            break;
        }
    }
    // No usable trash (another file system, no home): plain removal.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace kotena

namespace kotena {

// This changes the directory for the whole process. A relative path with a folder part, such as
// "marks/a.csv", no longer names the same file afterwards.
bool enter_folder_of(const std::string& path) { return ::chdir(folder_of(path).c_str()) == 0; }

}  // namespace kotena
