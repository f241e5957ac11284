/*
 * Drives one batch run: processes the score file, prints the dump if asked, collects report plans
 * for the chosen format and writes them. A run whose processing fails ends with that status before
 * any report is planned.
 */
#include "app/batch_run.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/batch_processing.h"
#include "app/pdf_module_loader.h"
#include "data/store_dump.h"
#include "reports/reports.h"

namespace kotena {

int run_batch(const Batch_options& options, std::FILE* out, std::FILE* err) {
    const Batch_processing run = process_for_batch(options, err);
    if (run.outcome != Batch_processing::Outcome::processed) return run.status();
    if (options.dump) {
        std::ostringstream dump;
        // The dump is built in memory because dump_store writes to a stream while `out` is a C
        // FILE. It goes out before the reports are planned, so it appears even if those fail
        // later.
        dump_store(*run.store, dump);
        const std::string text = dump.str();
        std::fwrite(text.data(), 1, text.size(), out);
    }
    std::vector<Report_plan> plans;
    if (options.format == Output_format::pdf) {
        std::string problem;
        auto pdf = pdf_plans_through_module(*run.store, options.mode, options.paper, problem);
        if (!pdf) {
            std::fputs(("kotena-batch: " + problem + "\n").c_str(), err);
            return 4;
        }
        plans = std::move(*pdf);
    } else {
        plans = report_plans(*run.store, options.mode, options.format);
    }
    // Added after the format's own plans, so the roster goes with every format, PDF included.
    // `run` owns the store and lives until the plans have been written.
    if (options.roster) plans.push_back(roster_plan(*run.store, options.mode));
    return write_batch_plans(plans, run.folder, err);
}

}  // namespace kotena
