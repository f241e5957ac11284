// The score file at the limits every benchmark runs on: 600 students in 13
// classes, 25 subjects.
#pragma once

#include <string>

namespace kotena::bench {

// 13 classes of 46 or 47 students, names of 14 bytes, some electives and
// absences; the same bytes on every call.
std::string limit_score_file();

// Writes it to a fresh temporary file and removes it again.
class Limit_file {
public:
    Limit_file();
    ~Limit_file();
    Limit_file(const Limit_file&) = delete;
    Limit_file& operator=(const Limit_file&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace kotena::bench
