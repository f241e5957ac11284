// The error log "Error.txt": each fault is an empty line and an entry line
// "<head> <integer> <tail>", CP932 with CR LF, always appended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kotena {

// The log of one processing run. The file is opened once, at the first
// entry, for appending (created when missing); a symbolic link in its place
// is not followed. Every entry line (CP932, without line ends) is also kept,
// those that could not be written too, so a caller can count and echo them.
// The name a file carries in the log: its bare name (UTF-8, as on disk) in
// CP932, with "?" for each character CP932 cannot hold and for each byte
// that is not UTF-8, so the rest of the name stays readable.
std::string log_file_name(std::string_view bare_name);

class Error_log {
public:
    explicit Error_log(std::string path) : path_(std::move(path)) {}
    ~Error_log();
    Error_log(const Error_log&) = delete;
    Error_log& operator=(const Error_log&) = delete;

    // Appends one entry. Returns -1 when it reached the file, 1 when the log
    // could not be opened or written (the entry is lost from the file).
    int log_error(std::string_view head, int64_t value, std::string_view tail);

    const std::string& path() const { return path_; }
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::string path_;
    std::vector<std::string> entries_;
    int fd_ = -1;
    bool open_tried_ = false;
};

}  // namespace kotena
