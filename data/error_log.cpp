#include "data/error_log.h"

#include <cstdio>

namespace kotena {

namespace {

std::string entry_line(std::string_view head, int64_t value, std::string_view tail) {
    std::string line;
    line.append(head);
    line += ' ';
    line += std::to_string(value);
    line += ' ';
    line.append(tail);
    return line;
}

}  // namespace

int log_error(const std::string& log_path, std::string_view head, int64_t value, std::string_view tail) {
    std::FILE* file = std::fopen(log_path.c_str(), "ab");
    if (file == nullptr) return 1;
    const std::string entry = "\r\n" + entry_line(head, value, tail) + "\r\n";
    const bool written = std::fwrite(entry.data(), 1, entry.size(), file) == entry.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed ? -1 : 1;
}

int Error_log::log_error(std::string_view head, int64_t value, std::string_view tail) {
    entries_.push_back(entry_line(head, value, tail));
    return kotena::log_error(path_, head, value, tail);
}

}  // namespace kotena
