// Reading a plain text file line by line the way the error viewer and the
// score-file editor show it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/text_encoding.h"

namespace kotena {

struct Text_lines {
    std::vector<std::string> lines;
    // The file ended in a byte 0x1A, the end-of-file mark of DOS-era tools:
    // no line's text, but a byte of the file that a save writes back.
    bool end_mark = false;
};

// The lines of the file at `path`, as bytes without their line ends, or
// nothing when the file cannot be opened or read. A line ends at LF; one CR
// right before the LF belongs to the line end, any other CR stays in the
// line. Every byte is kept, whatever the length of its line: the editor saves
// what it loaded, so a byte left out here would be lost from the teacher's
// file. A 0x1A anywhere but at the very end is text like any other byte.
//
// A UTF-8 file's lines stay UTF-8, without the byte-order mark.
std::optional<Text_lines> read_text_lines(const std::string& path, Text_encoding encoding = Text_encoding::shift_jis);

}  // namespace kotena
