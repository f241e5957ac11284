// A full run on a file at the limits: 600 students in 13 classes, 25 subjects.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/limit_file.h"
#include "data/averages_and_ranks.h"
#include "data/loading_pass.h"
#include "data/processing.h"
#include "data/score_file_reader.h"
#include "data/statistics.h"
#include "data/validation_pass.h"
#include "platform/cp932.h"
#include "platform/text_encoding.h"
#include "reports/analysis_model.h"
#include "reports/report_model.h"
#include "reports/reports.h"

namespace {

using namespace kotena;
using bench::largest_score_file;

// The file as a spreadsheet saves it: Shift-JIS, or UTF-8 with a BOM as
// Excel's "CSV UTF-8" does.
struct Bench_file {
    // Names a file that the destructor removes. Do not copy a Bench_file: the copy's destructor
    // would delete the file under the original.
    std::string path;
    explicit Bench_file(Text_encoding encoding = Text_encoding::shift_jis) {
        // A writable array, because mkstemp replaces the X's in place; `path` can therefore be set
        // only afterwards.
        char name[] = "/tmp/kotena-bench-XXXXXX";
        const int fd = ::mkstemp(name);
        const std::string bytes = encoding == Text_encoding::shift_jis ? cp932_literal(largest_score_file())
                                                                       : std::string(UTF8_BOM) + largest_score_file();
        // A short write would leave a truncated file and a meaningless time, so it ends the
        // program. The descriptor is tested first, so write is not called after a failed mkstemp.
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
        ::close(fd);
        path = name;
    }
    ~Bench_file() { ::unlink(path.c_str()); }
};

// Times identification and processing together, reading from disk in every iteration. The store
// and the log are made once outside the loop, so their setup is not counted.
void BM_identify_process(benchmark::State& state) {
    Bench_file file(state.range(0) == 0 ? Text_encoding::shift_jis : Text_encoding::utf8_with_bom);
    auto store = allocate_store();
    Error_log log("/tmp/kotena-bench-Error.txt");
    for (auto _ : state) {
        // An error marks the benchmark as failed, so that a time for a refused file does not pass
        // as a result.
        if (identify_score_file(file.path) != 1) state.SkipWithError("not identified");
        if (process_score_file(*store, score_file_at(file.path), log) != Process_result::processed)
            state.SkipWithError("faults in the generated file");
        // Makes the compiler treat the averages as used, so the work behind them cannot be
        // dropped.
        benchmark::DoNotOptimize(store->cohort_average);
    }
}
// The argument picks the encoding: utf8:0 is the Shift-JIS file, utf8:1 the UTF-8 file with a BOM.
// The difference between the two shows what the encoding costs.
BENCHMARK(BM_identify_process)->Arg(0)->Arg(1)->ArgName("utf8")->Unit(benchmark::kMicrosecond);

void BM_computations_only(benchmark::State& state) {
    Bench_file file;
    auto loaded = allocate_store();
    Error_log log("/tmp/kotena-bench-Error.txt");
    const Score_file score_file = score_file_at(file.path);
    // Validation runs before loading, as in the engine benchmark. Both happen once, outside the
    // timing, and `loaded` then serves as the untouched starting state.
    validate_score_file(*loaded, score_file, log);
    load_score_file(*loaded, score_file, log);
    auto store = allocate_store();
    // Each iteration starts by copying the loaded state back, or the computations would run on
    // their own earlier results. The copy is inside the timing, so the figure includes it.
    for (auto _ : state) {
        *store = *loaded;
        // The averages and ranks come first, the order in which the engine benchmark also prepares
        // the store for the statistics.
        compute_averages_and_ranks(*store);
        compute_statistics(*store);
        benchmark::DoNotOptimize(store->cohort_average);
    }
}
BENCHMARK(BM_computations_only)->Unit(benchmark::kMicrosecond);

// Gives the rendering benchmarks a finished store, made before their timing starts. It aborts on
// any fault, as a half-filled store would give times for the wrong amount of output.
std::unique_ptr<Score_store> processed(const Bench_file& file) {
    auto store = allocate_store();
    // The same page sizes as the batch command's stated defaults. The file exceeds both, with 25
    // subjects against 15 and 13 classes against 7.
    store->settings.subjects_per_page = 15;
    store->settings.classes_per_page = 7;
    Error_log log("/tmp/kotena-bench-Error.txt");
    if (process_score_file(*store, score_file_at(file.path), log) != Process_result::processed) std::abort();
    return store;
}

void BM_text_writers(benchmark::State& state) {
    Bench_file file;
    const auto store = processed(file);
    // The same call as BM_render_reports makes with argument 2, under a name of its own.
    for (auto _ : state) benchmark::DoNotOptimize(render_reports(*store, Cohort_mode::grade, Output_format::text));
}
BENCHMARK(BM_text_writers)->Unit(benchmark::kMicrosecond);

// The three reports of one format, rendered to memory: 0 LaTeX, 1 CSV, 2 text.
void BM_render_reports(benchmark::State& state) {
    Bench_file file;
    const auto store = processed(file);
    // The cast relies on latex, csv and text having the values 0, 1 and 2. Reordering the enum
    // would change which format each argument measures.
    const auto format = static_cast<Output_format>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(render_reports(*store, Cohort_mode::grade, format));
    state.SetLabel(format == Output_format::latex ? "latex" : format == Output_format::csv ? "csv" : "text");
}
BENCHMARK(BM_render_reports)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same reports as the programs make them, handed on a chunk at a time,
// here to a sink that keeps nothing: models and rendering without the files.
void BM_render_streamed(benchmark::State& state) {
    struct Discard : Byte_writer {
        // The running total gives the writes a visible effect, which is passed to DoNotOptimize
        // after the loop. It adds up over all iterations, so it is not the size of one set of
        // reports.
        size_t bytes = 0;
        bool write(std::string_view piece) override {
            bytes += piece.size();
            return true;
        }
    };
    Bench_file file;
    const auto store = processed(file);
    const auto format = static_cast<Output_format>(state.range(0));
    Discard sink;
    // The plans are made anew inside the loop, so planning is timed along with rendering.
    for (auto _ : state)
        for (const Report_plan& plan : report_plans(*store, Cohort_mode::grade, format)) {
            // One stream per report, all ending in the same sink, as each report would have a file
            // of its own.
            Report_stream out(sink);
            plan.make(out);
            // Hands on what the stream may still hold, so the last piece of a report is counted
            // too.
            out.flush();
        }
    benchmark::DoNotOptimize(sink.bytes);
    state.SetLabel(format == Output_format::latex ? "latex" : format == Output_format::csv ? "csv" : "text");
}
BENCHMARK(BM_render_streamed)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The models of the three reports, as the PDF makes them: their building
// alone, without a renderer.
void BM_report_models(benchmark::State& state) {
    Bench_file file;
    const auto store = processed(file);
    for (auto _ : state) {
        // The model is a temporary that lasts until the end of the statement. Taking the address
        // of its cells is enough to keep its building from being optimized away, and its
        // destruction is timed as well.
        benchmark::DoNotOptimize(cohort_list_model(*store, Cohort_mode::grade).cells.data());
        benchmark::DoNotOptimize(averages_model(*store, Cohort_mode::grade).cells.data());
        benchmark::DoNotOptimize(class_reports_model(*store, Cohort_mode::grade).cells.data());
    }
}
BENCHMARK(BM_report_models)->Unit(benchmark::kMicrosecond);

// The analysis model alone: figures of every group and column, a slip per
// student.
void BM_analysis_model(benchmark::State& state) {
    Bench_file file;
    const auto store = processed(file);
    // Only the slips' address is used, but the whole model is built to get it.
    for (auto _ : state) benchmark::DoNotOptimize(analysis_model(*store, Cohort_mode::grade).slips.data());
}
BENCHMARK(BM_analysis_model)->Unit(benchmark::kMicrosecond);

// The two analysis CSV files as the programs make them, handed on to a sink
// that keeps nothing.
void BM_analysis_csv(benchmark::State& state) {
    struct Discard : Byte_writer {
        size_t bytes = 0;
        bool write(std::string_view piece) override {
            bytes += piece.size();
            return true;
        }
    };
    Bench_file file;
    const auto store = processed(file);
    Discard sink;
    // Differs from BM_render_streamed only in the plans: analysis_plans takes no format, so there
    // is no argument to vary.
    for (auto _ : state)
        for (const Report_plan& plan : analysis_plans(*store, Cohort_mode::grade)) {
            Report_stream out(sink);
            plan.make(out);
            out.flush();
        }
    benchmark::DoNotOptimize(sink.bytes);
}
BENCHMARK(BM_analysis_csv)->Unit(benchmark::kMicrosecond);

// From the score file on disk to the reports of all three formats on disk.
void BM_full_run_all_formats(benchmark::State& state) {
    // Input and output lie in separate temporary places, and the log goes into the output folder.
    // From the second iteration on, the reports are written where the first ones already stand.
    Bench_file file;
    char folder[] = "/tmp/kotena-bench-out-XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    auto store = allocate_store();
    Error_log log(std::string(folder) + "/Error.txt");
    for (auto _ : state) {
        if (identify_score_file(file.path) != 1) state.SkipWithError("not identified");
        if (process_score_file(*store, score_file_at(file.path), log) != Process_result::processed)
            state.SkipWithError("faults in the generated file");
        // The file is processed once per iteration and its store serves all three formats, so the
        // time is one processing plus nine reports.
        for (Output_format format : {Output_format::latex, Output_format::csv, Output_format::text}) {
            if (!write_reports(report_plans(*store, Cohort_mode::grade, format), folder).empty())
                state.SkipWithError("not written");
        }
    }
    // Three reports in three formats make the nine names, which must match the ones the plans use.
    // rmdir removes only an empty folder, so a report missing from this list would leave the
    // folder behind.
    for (const char* name : {"学年TeX.tex", "平均TeX.tex", "学級TeX.tex", "学年CSV.csv", "平均CSV.csv", "学級CSV.csv",
                             "学年TXT.txt", "平均TXT.txt", "学級TXT.txt"})
        ::unlink((std::string(folder) + "/" + name).c_str());
    ::rmdir(folder);
}
BENCHMARK(BM_full_run_all_formats)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main for the whole program, so another source file linked with this one must not have
// its own.
BENCHMARK_MAIN();
