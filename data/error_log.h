// The error log "Error.txt": each fault is an empty line and an entry line
// "<head> <integer> <tail>", CP932 with CR LF, always appended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kotena {

// Appends one entry to the log at `log_path`, creating it when missing.
// Returns -1 when the entry was written, 1 when the log could not be opened
// or written (the entry is lost).
int log_error(const std::string& log_path, std::string_view head, int64_t value, std::string_view tail);

// The log of one processing run: appends every entry to the file and keeps
// the entry lines (CP932, without line ends), also those that could not be
// written, so a caller can count and echo them.
class Error_log {
public:
    explicit Error_log(std::string path) : path_(std::move(path)) {}

    int log_error(std::string_view head, int64_t value, std::string_view tail);

    const std::string& path() const { return path_; }
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::string path_;
    std::vector<std::string> entries_;
};

}  // namespace kotena
