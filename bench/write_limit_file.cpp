// Writes the benchmarks' limit file to the path given, in Shift-JIS as the
// benchmarks save it, for runs of kotena-batch on it (bench/report_snapshot.sh).
#include <cstdio>

#include "bench/limit_file.h"
#include "platform/cp932.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kotena_limit_file PATH\n");
        return 3;
    }
    const std::string bytes = kotena::cp932_literal(kotena::bench::largest_score_file());
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) return 4;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written ? 0 : 4;
}
