#include "app/batch_run.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/pdf_module_loader.h"
#include "data/processing.h"
#include "data/score_file_opening.h"
#include "data/store_dump.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"
#include "reports/reports.h"

namespace kotena {

namespace {

// Writes the pieces to `to` one after the other.
void say(std::FILE* to, std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) std::fwrite(piece.data(), 1, piece.size(), to);
}

// Writes the reports of the chosen format (and the analysis and the roster
// when asked) into `out_dir`. Returns 0, or 4 when a file could not be written (each such
// file named on `err`) or the PDF reports could not be made.
int write_batch_reports(const Score_store& store, const Batch_options& options, const std::string& out_dir,
                        std::FILE* err) {
    std::vector<Report_plan> plans;
    if (options.format == Output_format::pdf) {
        std::string problem;
        auto pdf = pdf_plans_through_module(store, options.mode, options.paper, problem);
        if (!pdf) {
            say(err, {"kotena-batch: ", problem, "\n"});
            return 4;
        }
        plans = std::move(*pdf);
    } else {
        plans = report_plans(store, options.mode, options.format);
    }
    if (options.analysis) {
        // Their sheets, once print/ draws them, come through the PDF module
        // like the other PDF reports.
        for (Report_plan& plan : analysis_plans(store, options.mode)) plans.push_back(std::move(plan));
    }
    if (options.roster) plans.push_back(roster_plan(store, options.mode));
    const std::vector<Report_failure> failed = write_reports(plans, out_dir);
    if (failed.empty()) return 0;
    say(err, {"kotena-batch: 次のファイルに出力できなかった：\n"});
    for (const Report_failure& failure : failed) say(err, {join_path(out_dir, failure.name), "\n"});
    return 4;
}

}  // namespace

int run_batch(const Batch_options& options, std::FILE* out, std::FILE* err) {
    const std::string folder = options.out_dir.empty() ? folder_of(options.score_file) : options.out_dir;
    const Score_file_opening opened = open_score_file(options.score_file, Folder_rule::stay);
    switch (opened.outcome) {
        case Score_file_opening::Outcome::score_file:
            break;
        case Score_file_opening::Outcome::not_a_score_file:
            say(err, {"kotena-batch: ", options.score_file, ": コテナのデータではない\n"});
            return 2;
        case Score_file_opening::Outcome::cannot_enter_folder:
        case Score_file_opening::Outcome::cannot_read:
            say(err, {"kotena-batch: ", options.score_file, ": ", std::strerror(opened.error), "\n"});
            return 2;
    }
    if (!make_folders(folder, 0777)) {
        say(err, {"kotena-batch: 出力フォルダを作成できない: ", folder, "\n"});
        return 4;
    }
    const std::string log_path = join_path(folder, "Error.txt");
    move_to_trash(log_path);

    auto store = allocate_store();
    store->settings = options.settings;
    Error_log log(log_path);
    switch (process_score_file(*store, score_file_at(options.score_file), log)) {
        case Process_result::cannot_open:
            say(err, {"kotena-batch: ", options.score_file, ": データファイルを開くことができない。\n"});
            return 2;
        case Process_result::faults:
            for (const std::string& entry : log.entries()) say(err, {cp932_to_utf8(entry), "\n"});
            say(err, {"kotena-batch: ERROR.TXT に記録されている。 (", log_path, ")\n"});
            return 1;
        case Process_result::processed:
            break;
    }
    if (options.dump) {
        std::ostringstream dump;
        dump_store(*store, dump);
        say(out, {dump.str()});
    }
    return write_batch_reports(*store, options, folder, err);
}

}  // namespace kotena
