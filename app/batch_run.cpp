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
        dump_store(*run.store, dump);
        const std::string text = dump.str();
        std::fwrite(text.data(), 1, text.size(), out);
    }
    // Every PDF file of the run comes through the module, made before
    // anything is written.
    const bool pdf_reports = options.format == Output_format::pdf;
    std::vector<Report_plan> pdf;
    if (pdf_reports || options.analysis) {
        std::string problem;
        auto made =
            pdf_plans_through_module(*run.store, options.mode, options.paper, {pdf_reports, options.analysis}, problem);
        if (!made) {
            std::fputs(("kotena-batch: " + problem + "\n").c_str(), err);
            return 4;
        }
        pdf = std::move(*made);
    }
    auto pdf_plan = pdf.begin();
    std::vector<Report_plan> plans;
    if (pdf_reports) {
        for (int i = 0; i < 3; ++i) plans.push_back(std::move(*pdf_plan++));
    } else {
        plans = report_plans(*run.store, options.mode, options.format);
    }
    if (options.analysis) {
        for (Report_plan& plan : analysis_plans(*run.store, options.mode)) plans.push_back(std::move(plan));
        for (; pdf_plan != pdf.end(); ++pdf_plan) plans.push_back(std::move(*pdf_plan));
    }
    if (options.roster) plans.push_back(roster_plan(*run.store, options.mode));
    return write_batch_plans(plans, run.folder, err);
}

}  // namespace kotena
