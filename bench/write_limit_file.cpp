// Writes the benchmarks' score file at the limits, for whole-process runs.
#include <cstdio>

#include "bench/limit_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kotena_limit_file OUT.csv\n");
        return 3;
    }
    const std::string bytes = kotena::bench::limit_score_file();
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 4;
    }
    return 0;
}
