// Reading a plain text file line by line the way the error viewer and the
// score-file editor show it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/text_encoding.h"

namespace kotena {

constexpr size_t MAX_TEXT_LINE_BYTES = 499;

// The lines of the file at `path`, as bytes without their line ends, or
// nothing when the file cannot be opened. A line ends at LF; one CR right
// before the LF belongs to the line end, any other CR stays in the line.
// A byte 0x1A ends the file, as it did for the DOS-era tools that wrote these
// files. Reading stops for good at a read error or at the first line longer
// than MAX_TEXT_LINE_BYTES: that line and all after it are left out.
//
// A UTF-8 file's lines stay UTF-8, without the byte-order mark; their length
// is counted as the score-file reader counts it, in CP932 bytes once
// converted, so the editor shows the lines the passes read.
std::optional<std::vector<std::string>> read_text_lines(const std::string& path,
                                                        Text_encoding encoding = Text_encoding::shift_jis);

}  // namespace kotena
