/*
 * Takes a batch run from its options to a processed store, and later writes the planned reports.
 * Processing goes in stages: identify the file, make the output folder, clear the old log, then
 * fill the store. Each failure is said on `err` and recorded as an outcome, which status() turns
 * into an exit status. The caller makes plans from the returned store and hands them to
 * write_batch_plans with the same folder.
 */
#include "app/batch_processing.h"

#include <cstring>
#include <string_view>

#include "data/processing.h"
#include "data/score_file_opening.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"

namespace kotena {

namespace {

// Writes the pieces to `to` one after the other.
void say(std::FILE* to, std::initializer_list<std::string_view> pieces) {
    // The pieces are views, written by length and without a terminator. A temporary string passed
    // in a call lives until that call has returned, which is long enough.
    for (std::string_view piece : pieces) std::fwrite(piece.data(), 1, piece.size(), to);
}

}  // namespace

// There is no default case, so a compiler can warn when a new outcome is not handled here; until
// it is, it ends as 4.
int Batch_processing::status() const {
    switch (outcome) {
        case Outcome::processed:
            return 0;
        case Outcome::faults:
            return 1;
        case Outcome::not_a_score_file:
        case Outcome::cannot_open:
            return 2;
        case Outcome::cannot_make_folder:
            break;
    }
    return 4;
}

Batch_processing process_for_batch(const Batch_options& options, std::FILE* err) {
    using Outcome = Batch_processing::Outcome;
    Batch_processing run;
    run.folder = options.out_dir.empty() ? folder_of(options.score_file) : options.out_dir;
    const Score_file_opening opened = open_score_file(options.score_file, Folder_rule::stay);
    switch (opened.outcome) {
        case Score_file_opening::Outcome::score_file:
            break;
        case Score_file_opening::Outcome::not_a_score_file:
            say(err, {"kotena-batch: ", options.score_file, ": コテナのデータではない\n"});
            // On this and the other early returns `store` is still null, so callers must look at
            // `outcome` before they touch it.
            run.outcome = Outcome::not_a_score_file;
            return run;
        case Score_file_opening::Outcome::cannot_enter_folder:
        case Score_file_opening::Outcome::cannot_read:
            say(err, {"kotena-batch: ", options.score_file, ": ", std::strerror(opened.error), "\n"});
            run.outcome = Outcome::cannot_open;
            return run;
    }
    // Comes after the identification, so a wrong file name does not leave a new, empty output
    // folder behind.
    if (!make_folders(run.folder, 0777)) {
        say(err, {"kotena-batch: 出力フォルダを作成できない: ", run.folder, "\n"});
        run.outcome = Outcome::cannot_make_folder;
        return run;
    }
    const std::string log_path = join_path(run.folder, "Error.txt");
    // Must come before the log is set up on the same path: done later, it could take away the
    // entries of this run.
    move_to_trash(log_path);

    run.store = allocate_store();
    run.store->settings = options.settings;
    run.file = score_file_at(options.score_file);
    Error_log log(log_path);
    switch (process_score_file(*run.store, run.file, log)) {
        // A file that opened during identification can still fail here, for instance when it is
        // removed in between.
        case Process_result::cannot_open:
            say(err, {"kotena-batch: ", options.score_file, ": データファイルを開くことができない。\n"});
            run.outcome = Outcome::cannot_open;
            break;
        case Process_result::faults:
            // The log keeps its entries in CP932, while the other messages on `err` are UTF-8.
            for (const std::string& entry : log.entries()) say(err, {cp932_to_utf8(entry), "\n"});
            say(err, {"kotena-batch: ERROR.TXT に記録されている。 (", log_path, ")\n"});
            run.outcome = Outcome::faults;
            break;
        case Process_result::processed:
            run.outcome = Outcome::processed;
            break;
    }
    // Copied because `log` ends with this function. The faults, the store and the file are
    // returned even when the outcome is faults or cannot_open.
    run.faults = log.entries();
    return run;
}

// One failed file is enough for status 4, the same status as a missing output folder.
int write_batch_plans(const std::vector<Report_plan>& plans, const std::string& folder, std::FILE* err) {
    const std::vector<Report_failure> failed = write_reports(plans, folder);
    if (failed.empty()) return 0;
    say(err, {"kotena-batch: 次のファイルに出力できなかった：\n"});
    for (const Report_failure& failure : failed) say(err, {join_path(folder, failure.name), "\n"});
    return 4;
}

}  // namespace kotena
