/*
 * Builds one fixed score text and keeps it in a temporary file for as long as a Limit_file object
 * lives: the constructor writes it, the destructor removes it.
 */
#include "bench/limit_file.h"

#include <unistd.h>

#include <cstdlib>
#include <random>

#include "data/score_store.h"

namespace kotena::bench {

std::string limit_score_file() {
    std::mt19937 random(7);
    std::string file = "F,KOTENA\r\n#,組,番,氏名";
    for (int s = 0; s < MAX_SUBJECTS; ++s) file += ",科目" + std::to_string(s);
    file += "\r\n";
    for (int i = 0; i < MAX_STUDENTS; ++i) {
        // Integer division splits the students in file order: i = 46 gives 598 / 600 + 1 = 1, i =
        // 47 gives 611 / 600 + 1 = 2.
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

Limit_file::Limit_file() {
    char name[] = "/tmp/kotena-bench-XXXXXX";
    const int fd = ::mkstemp(name);
    const std::string bytes = limit_score_file();
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
    // mkstemp has put the real file name in place of the X's.
    path_ = name;
}

Limit_file::~Limit_file() { ::unlink(path_.c_str()); }

}  // namespace kotena::bench
