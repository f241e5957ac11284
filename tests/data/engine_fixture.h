// Runs the passes over score-file text in a temporary folder and gives the
// store, the pass results and the log's bytes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/processing.h"
#include "test_support.h"

namespace kotena::test {

struct Engine_run {
    Temp_dir dir;
    std::unique_ptr<Score_store> store = allocate_store();
    Process_result result = Process_result::faults;

    Process_result process(const std::string& score_file_bytes, const std::string& name = "score.csv") {
        write_file(dir.path(name), score_file_bytes);
        Error_log log(dir.path("Error.txt"));
        result = process_score_file(*store, score_file_at(dir.path(name)), log);
        return result;
    }
    std::string log() const { return read_file(dir.path("Error.txt")); }
};

// The log bytes of the given entry lines: an empty line before each, CR LF ends.
inline std::string log_of(std::initializer_list<std::string_view> utf8_entries) {
    std::string bytes;
    for (auto entry : utf8_entries) bytes += "\r\n" + sj(entry) + "\r\n";
    return bytes;
}

}  // namespace kotena::test
