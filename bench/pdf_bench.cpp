// The three PDF reports of the limit file (600 students, 13 classes, 25
// subjects), and the two of its analysis (成績分析 and 600 slips), rendered
// to memory: the model, the layout, the drawing and the PDF files with their
// font subsets.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdlib>

#include "bench/limit_file.h"
#include "data/processing.h"
#include "data/score_file_reader.h"
#include "print/pdf_reports.h"

namespace {

using namespace kotena;

// Goes through a real file because the reader takes a path; the file is gone again before the
// store is returned. Any failure aborts, so no benchmark runs on a partly filled store.
std::unique_ptr<Score_store> limit_store() {
    char name[] = "/tmp/kotena-pdf-bench-XXXXXX";
    const int fd = ::mkstemp(name);
    const std::string bytes = bench::largest_score_file();
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
    auto store = allocate_store();
    // Both values are below the file's 25 subjects and 13 classes.
    store->settings.subjects_per_page = 15;
    store->settings.classes_per_page = 7;
    Error_log log("/tmp/kotena-pdf-bench-Error.txt");
    const bool processed = process_score_file(*store, score_file_at(name), log) == Process_result::processed;
    ::unlink(name);
    if (!processed) std::abort();
    return store;
}

void BM_pdf_reports(benchmark::State& state) {
    // Loaded outside the loop, so reading and processing the scores are not timed.
    const auto store = limit_store();
    size_t bytes = 0;
    for (auto _ : state) {
        // Reset each round, so the counter reports the size of one set of reports, not a sum over
        // the iterations.
        bytes = 0;
        for (const Report_plan& plan : pdf_report_plans(*store, Cohort_mode::grade, Paper::b4)) {
            Report_stream out;
            plan.make(out);
            bytes += out.take().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_pdf_reports)->Unit(benchmark::kMillisecond);

// Argument 0: 分析PDF.pdf; 1: 個票PDF.pdf.
void BM_analysis_pdf(benchmark::State& state) {
    const auto store = limit_store();
    const size_t n = static_cast<size_t>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        Report_stream out;
        // The list of plans is built anew in every iteration and so is part of the time, though
        // only plan n is rendered.
        analysis_pdf_plans(*store, Cohort_mode::grade, Paper::b4)[n].make(out);
        bytes = out.take().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_analysis_pdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which chooses its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts need a living application object, so it stays until the benchmarks are done.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
