// The lines of the score file that the error log's entries name, shown by
// the error viewer under each entry ("faulty.csv 9 行目の得点が不適切である。").
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "data/named_lines.h"
#include "data/score_file.h"
#include "platform/text_encoding.h"

namespace kotena {

// Which file a path names, and which version of it: a file written anew or
// replaced since has another stamp.
struct File_stamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified_ns = 0;
    bool operator==(const File_stamp& other) const {
        return device == other.device && inode == other.inode && size == other.size && modified_ns == other.modified_ns;
    }
};

// The score file of a processing run, as the passes read it.
struct Logged_score_file {
    QString path;          // absolute; empty for none
    std::string log_name;  // the name its entries carry (CP932)
    Text_encoding encoding = Text_encoding::shift_jis;
    std::optional<File_stamp> stamp;  // none when the file could not be looked at
};

// `file` as it is now, the path made absolute against the current folder.
Logged_score_file logged_score_file(const Score_file& file);

// Reading stops here: far beyond a score file at every limit (600 rows of
// 499 bytes, three times that in UTF-8), so that a stray huge file costs
// little memory.
constexpr int64_t MAX_NAMED_LINES_READ = 8 << 20;

// The lines numbered `wanted` of `file`, counted from 1 as the passes count
// them, as they stand in it (without the line end, up to a NUL as the
// passes read them, UTF-8 without its byte-order mark). Empty when the file
// is gone or is not the file that was processed; a line beyond the bytes
// read is left out.
std::map<int64_t, std::string> read_named_lines(const Logged_score_file& file, const std::set<int64_t>& wanted,
                                                int64_t max_bytes = MAX_NAMED_LINES_READ);

}  // namespace kotena
