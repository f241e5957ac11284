// The score file at the program's limits that the benchmarks and the report
// snapshots use: 600 students in 13 classes, 25 subjects.
#pragma once

#include <random>
#include <string>

#include "data/score_store.h"

namespace kotena::bench {

// 13 classes of 46 or 47 students, names of 14 bytes, some electives and
// absences; UTF-8 text (the benchmarks save it as Shift-JIS or as UTF-8).
// The same text on every call.
inline std::string largest_score_file() {
    std::mt19937 random(7);
    std::string file = "F,KOTENA\r\n#,組,番,氏名";
    for (int s = 0; s < MAX_SUBJECTS; ++s) file += ",科目" + std::to_string(s);
    file += "\r\n";
    for (int i = 0; i < MAX_STUDENTS; ++i) {
        const int k = i * MAX_CLASSES / MAX_STUDENTS + 1;
        file += "$," + std::to_string(k) + "," + std::to_string(i % 47 + 1) + ",NAME-OF-14B-" + std::to_string(i % 10);
        for (int s = 0; s < MAX_SUBJECTS; ++s) {
            const unsigned r = random() % 100;
            file += "," + std::to_string(r < 3 ? 888 : r == 3 ? 999 : static_cast<int>(random() % 101));
        }
        file += "\r\n";
    }
    return file;
}

}  // namespace kotena::bench
