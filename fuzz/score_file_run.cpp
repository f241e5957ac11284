/*
 * Pushes one byte string through identification, processing and the report and roster writers, and
 * adds up the sizes of what comes out. Each run writes the scratch file anew, removes the old log
 * and allocates its own store, so nothing carries over from the run before.
 */
#include "fuzz/score_file_run.h"

#include <cstdio>

#include "data/processing.h"
#include "data/score_file_reader.h"
#include "platform/text_encoding.h"
#include "reports/reports.h"

namespace kotena {

namespace {

size_t run_once(std::string_view bytes, const std::string& scratch_path) {
    std::FILE* file = std::fopen(scratch_path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);

    // Faults are appended to a log beside the scratch file; it never grows
    // past one run.
    const std::string log_path = scratch_path + ".Error.txt";
    std::remove(log_path.c_str());
    Error_log log(log_path);
    if (identify_score_file(scratch_path) != 1) return 0;
    auto store = allocate_store();
    if (process_score_file(*store, score_file_at(scratch_path), log) != Process_result::processed) return 0;

    size_t produced = 0;
    for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track}) {
        for (Output_format format : {Output_format::latex, Output_format::csv, Output_format::text})
            for (const Report_file& report : render_reports(*store, mode, format)) produced += report.bytes.size();
        produced += render_roster(*store, mode).bytes.size();
    }
    return produced;
}

}  // namespace

size_t run_score_file(std::string_view bytes, const std::string& scratch_path) {
    // The operands of + may be evaluated in either order, which works because each run rewrites
    // the shared scratch file before reading it.
    return run_once(bytes, scratch_path) + run_once(std::string(UTF8_BOM) + std::string(bytes), scratch_path);
}

}  // namespace kotena
