// The few file operations the program's output depends on, behind one small
// interface. It exists for testability: tests substitute operations that fail
// the Nth write, the flush, the close, the rename or the open, to show what a
// full disk, a read-only folder, a vanished file or a failing file server do.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace kotena {

class File_ops {
public:
    virtual ~File_ops() = default;
    // Creates a new file from the template, whose last six characters are
    // "XXXXXX": like mkstemp, but the file gets the ordinary mode 0666 less
    // the process umask. Returns its descriptor or -1.
    virtual int make_temp(std::string& path_template);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int unlink(const std::string& path);
};

// The real operations.
File_ops& system_file_ops();

// Reports and the error log are derived from the score file and rebuilt in
// milliseconds; the score file is the teacher's own work.
enum class Durability {
    derived,        // complete or absent after a crash, not necessarily on disk
    teachers_data,  // on the disk before it replaces the old file
};

// Where the bytes of a file go as they are made.
class Byte_writer {
public:
    // Once a write has failed, later ones are dropped and return false too.
    virtual bool write(std::string_view bytes) = 0;

protected:
    ~Byte_writer() = default;
};

// Writes `bytes` to a temporary file in the folder of `path` and renames it
// over `path` only when every byte was written. For the teacher's data, a
// symbolic link at `path` stays a link whose target is replaced, and an
// existing file keeps its permissions. Returns true on success; on failure
// errno says why, the old file is untouched and no temporary is left.
bool write_file_atomically(const std::string& path, std::string_view bytes, Durability durability,
                           File_ops& ops = system_file_ops());

// The same for a file whose bytes `fill` hands to the writer a piece at a time.
bool write_file_atomically(const std::string& path, const std::function<void(Byte_writer&)>& fill,
                           Durability durability, File_ops& ops = system_file_ops());

// Sends exactly the one file at `path` to the desktop trash (freedesktop.org
// layout in the user's data folder), or removes it where that cannot be done.
// Returns true when no file of that name is left.
bool move_to_trash(const std::string& path);

// Creates `path` and every missing folder above it with `mode` (less the
// umask). Returns true when the folder exists afterwards.
bool make_folders(const std::string& path, mode_t mode);

// The folder part of a path ("." for a bare name) and the bare name.
std::string folder_of(const std::string& path);
std::string bare_name(const std::string& path);
std::string join_path(const std::string& folder, const std::string& name);

}  // namespace kotena

namespace kotena {

// The open and save dialogs make the chosen file's folder the current
// directory, so that relative names (Error.txt, the reports) land beside it.
// Returns false when the folder cannot be entered.
bool enter_folder_of(const std::string& path);

}  // namespace kotena
