/*
 * Formats faults as single lines, keeps them in memory and appends them to the log file with raw
 * writes. The descriptor is opened on the first entry and closed by the destructor. A failed open
 * or write leaves the copy in memory intact.
 */
#include "data/error_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/cp932.h"
#include "platform/text_encoding.h"

namespace kotena {

std::string log_file_name(std::string_view bare_name) {
    std::string name;
    while (!bare_name.empty()) {
        const Utf8_char c = decode_utf8(bare_name);
        const auto converted = c.well_formed ? utf8_to_cp932(bare_name.substr(0, c.length)) : std::nullopt;
        name += converted ? *converted : "?";
        bare_name.remove_prefix(c.length);
    }
    return name;
}

Error_log::~Error_log() {
    if (fd_ >= 0) ::close(fd_);
}

int Error_log::log_error(std::string_view head, int64_t value, std::string_view tail) {
    std::string line;
    line.append(head);
    line += ' ';
    line += std::to_string(value);
    line += ' ';
    line.append(tail);
    entries_.push_back(line);

    if (!open_tried_) {
        // Set before the attempt, so a failed open is not tried again for later entries.
        open_tried_ = true;
        fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    }
    if (fd_ < 0) return 1;
    // One write per entry, so each entry reaches the file before the pass goes on.
    const std::string entry = "\r\n" + line + "\r\n";
    size_t done = 0;
    // write may take only part of the entry; the loop resumes at the first byte not yet written.
    while (done < entry.size()) {
        const ssize_t n = ::write(fd_, entry.data() + done, entry.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 1;
        done += static_cast<size_t>(n);
    }
    return -1;
}

}  // namespace kotena
