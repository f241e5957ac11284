// A score file as the passes see it, and what both passes log about its lines.
#pragma once

#include <cstdint>
#include <string>

#include "data/error_log.h"
#include "platform/text_encoding.h"

namespace kotena {

class Line_reader;

// A score file as the passes see it: where to read it, the name its fault
// entries carry (the bare file name, CP932) and how its bytes are encoded.
struct Score_file {
    std::string path;
    std::string log_name;
    Text_encoding encoding = Text_encoding::shift_jis;
};

// Builds the Score_file of a path: its bare name converted to CP932, and the
// encoding of the file as it is now, told once for the passes that follow.
Score_file score_file_at(const std::string& path);

// Logs "<name> <line> 行目の文字 U+XXXX はシフトJISで表せない。" for each
// character of the line just read that CP932 cannot hold, in the order they
// stand. Called for the rows a pass reads; the rows every pass skips may
// hold anything.
void log_unencodable(const Line_reader& reader, const Score_file& file, int64_t line_number, Error_log& log);

// Logs "<name> <line> 行目が長すぎる（499バイトまで）。" when the reading stopped
// at an overlong line, `last_line_number` being the line read before it:
// the rows after it were never read, so no report may be made of the file.
void log_overlong_line(const Line_reader& reader, const Score_file& file, int64_t last_line_number, Error_log& log);

}  // namespace kotena
