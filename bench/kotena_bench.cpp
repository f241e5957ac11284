// A full run on a file at the limits: 600 students in 13 classes, 25 subjects.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "data/processing.h"
#include "data/score_file_reader.h"

namespace {

using namespace kotena;

// 13 classes of 46 or 47 students, names of 14 bytes, some electives and absences.
std::string largest_score_file() {
    std::mt19937 random(7);
    std::string file = "F,KOTENA\r\n#,組,番,氏名";
    for (int s = 0; s < MAX_SUBJECTS; ++s) file += ",科目" + std::to_string(s);
    file += "\r\n";
    for (int i = 0; i < MAX_STUDENTS; ++i) {
        const int k = i * MAX_CLASSES / MAX_STUDENTS + 1;
        file += "$," + std::to_string(k) + "," + std::to_string(i % 47 + 1) + ",NAME-OF-14B-" + std::to_string(i % 10);
        for (int s = 0; s < MAX_SUBJECTS; ++s) {
            const unsigned r = random() % 100;
            file += "," + std::to_string(r < 3 ? 888 : r == 3 ? 999 : static_cast<int>(random() % 101));
        }
        file += "\r\n";
    }
    return file;
}

struct Bench_file {
    std::string path;
    Bench_file() {
        char name[] = "/tmp/kotena-bench-XXXXXX";
        const int fd = ::mkstemp(name);
        const std::string bytes = largest_score_file();
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
        ::close(fd);
        path = name;
    }
    ~Bench_file() { ::unlink(path.c_str()); }
};

void BM_identify_process(benchmark::State& state) {
    Bench_file file;
    auto store = allocate_store();
    Error_log log("/tmp/kotena-bench-Error.txt");
    for (auto _ : state) {
        if (identify_score_file(file.path) != 1) state.SkipWithError("not identified");
        if (process_score_file(*store, score_file_at(file.path), log) != Process_result::processed)
            state.SkipWithError("faults in the generated file");
        benchmark::DoNotOptimize(store->cohort_average);
    }
}
BENCHMARK(BM_identify_process)->Unit(benchmark::kMicrosecond);

void BM_computations_only(benchmark::State& state) {
    Bench_file file;
    auto loaded = allocate_store();
    Error_log log("/tmp/kotena-bench-Error.txt");
    const Score_file score_file = score_file_at(file.path);
    validate_score_file(*loaded, score_file, log);
    load_score_file(*loaded, score_file, log);
    auto store = allocate_store();
    for (auto _ : state) {
        *store = *loaded;
        compute_averages_and_ranks(*store);
        compute_statistics(*store);
        benchmark::DoNotOptimize(store->cohort_average);
    }
}
BENCHMARK(BM_computations_only)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
