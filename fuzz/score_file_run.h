// One score file through everything the program does with it: identify,
// process and, when it is sound, every writer of every format and mode.
// Shared by the fuzzer and by the test that replays its corpus.
#pragma once

#include <string>
#include <string_view>

namespace kotena {

// Writes the bytes to `scratch_path`, runs them through, then again with a
// UTF-8 byte-order mark in front, so every input also reaches the UTF-8
// reading. Returns the number of report bytes produced by both runs (0 when
// the file was refused or faulty both times).
size_t run_score_file(std::string_view bytes, const std::string& scratch_path);

}  // namespace kotena
