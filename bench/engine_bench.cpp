// The score engine's steps one by one on the limit file, to see where the
// time of identify + process goes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench/limit_file.h"
#include "data/averages_and_ranks.h"
#include "data/loading_pass.h"
#include "data/processing.h"
#include "data/score_file_reader.h"
#include "data/statistics.h"
#include "data/validation_pass.h"
#include "platform/cp932.h"

namespace {

using namespace kotena;

struct Limit_file_on_disk {
    std::string path;
    Limit_file_on_disk() {
        char name[] = "/tmp/kotena-bench-XXXXXX";
        const int fd = ::mkstemp(name);
        const std::string bytes = cp932_literal(bench::largest_score_file());
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
        ::close(fd);
        path = name;
    }
    ~Limit_file_on_disk() { ::unlink(path.c_str()); }
};

enum Step { allocate, identify, reset, validate, load, averages_and_ranks, statistics };

// Each step runs on a store in the state the steps before it leave; that
// state is restored outside the timing. The first makes the store the batch
// command makes and clears it as a run does.
void BM_engine_step(benchmark::State& state) {
    const auto step = static_cast<Step>(state.range(0));
    Limit_file_on_disk file;
    const Score_file score_file = score_file_at(file.path);
    Error_log log("/tmp/kotena-bench-Error.txt");
    auto before = allocate_store();
    if (step > validate && validate_score_file(*before, score_file, log) != 0) std::abort();
    if (step > load && load_score_file(*before, score_file, log) != 0) std::abort();
    if (step > averages_and_ranks) compute_averages_and_ranks(*before);
    auto store = allocate_store();
    // A process gets its store on pages it has never touched: every store
    // made here is mapped afresh, as malloc maps one so large at first.
    if (step == allocate) ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    for (auto _ : state) {
        state.PauseTiming();
        if (step == allocate)
            store.reset();
        else
            *store = *before;
        state.ResumeTiming();
        switch (step) {
            case allocate:
                store = allocate_store();
                reset_tallies(*store);
                break;
            case identify:
                benchmark::DoNotOptimize(identify_score_file(file.path));
                break;
            case reset:
                reset_tallies(*store);
                break;
            case validate:
                benchmark::DoNotOptimize(validate_score_file(*store, score_file, log));
                break;
            case load:
                benchmark::DoNotOptimize(load_score_file(*store, score_file, log));
                break;
            case averages_and_ranks:
                compute_averages_and_ranks(*store);
                break;
            case statistics:
                compute_statistics(*store);
                break;
        }
        benchmark::ClobberMemory();
    }
    static const char* const names[] = {"allocate", "identify",           "reset",     "validate",
                                        "load",     "averages_and_ranks", "statistics"};
    state.SetLabel(names[step]);
}
BENCHMARK(BM_engine_step)->DenseRange(allocate, statistics)->Unit(benchmark::kMicrosecond);

}  // namespace
