// The windows resolve relative names in the current directory, and the open
// dialog moves it; each test puts it back when it ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace kotena::test {

class Current_dir {
public:
    explicit Current_dir(const std::string& enter) {
        std::vector<char> buffer(4096);
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) saved_ = buffer.data();
        if (::chdir(enter.c_str()) != 0) ADD_FAILURE() << "cannot enter " << enter;
    }
    ~Current_dir() {
        if (!saved_.empty() && ::chdir(saved_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << saved_;
    }
    Current_dir(const Current_dir&) = delete;
    Current_dir& operator=(const Current_dir&) = delete;

    static std::string now() {
        std::vector<char> buffer(4096);
        return ::getcwd(buffer.data(), buffer.size()) != nullptr ? std::string(buffer.data()) : std::string();
    }

private:
    std::string saved_;
};

}  // namespace kotena::test
