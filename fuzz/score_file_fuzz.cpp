// libFuzzer entry: arbitrary bytes as a score file.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "fuzz/score_file_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string scratch = "/tmp/kotena-fuzz-" + std::to_string(::getpid()) + ".csv";
    kotena::run_score_file(std::string_view(reinterpret_cast<const char*>(data), size), scratch);
    return 0;
}
