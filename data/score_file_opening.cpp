#include "data/score_file_opening.h"

#include <cerrno>
#include <cstdio>

#include "data/score_file_reader.h"
#include "platform/file_ops.h"

namespace kotena {

namespace {

// 0 when the file can be read, else the reason. Reading one byte also
// catches what opening alone lets through, such as a folder.
int read_failure(const std::string& path) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return errno != 0 ? errno : EIO;
    std::fgetc(file);
    const int error = std::ferror(file) ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(file);
    return error;
}

}  // namespace

Score_file_opening open_score_file(const std::string& path, Folder_rule rule) {
    using Outcome = Score_file_opening::Outcome;
    std::string readable_path = path;
    if (rule == Folder_rule::enter) {
        if (!enter_folder_of(path)) return {Outcome::cannot_enter_folder, errno};
        readable_path = bare_name(path);
    }
    if (const int error = read_failure(readable_path)) return {Outcome::cannot_read, error};
    return {identify_score_file(readable_path) == 1 ? Outcome::score_file : Outcome::not_a_score_file, 0};
}

}  // namespace kotena
