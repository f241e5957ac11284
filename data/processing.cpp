/*
 * Runs the passes over one score file and maps their codes to a Process_result: 0 goes on, 1 means
 * the file could not be opened, anything else means faults. Loading runs only after a validation
 * that returned 0, and the computations only after both did. The two log helpers word faults of
 * single lines for the passes.
 */
#include "data/processing.h"

#include "data/averages_and_ranks.h"
#include "data/loading_pass.h"
#include "data/score_file_reader.h"
#include "data/statistics.h"
#include "data/validation_pass.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"

namespace kotena {

Score_file score_file_at(const std::string& path) {
    return {path, log_file_name(bare_name(path)), detect_text_encoding(path)};
}

void log_unencodable(const Line_reader& reader, const Score_file& file, int64_t line_number, Error_log& log) {
    for (const Unencodable& c : reader.unencodable())
        log.log_error(file.log_name, line_number,
                      SJ("行目の文字 ") + code_point_label(c.code_point) + SJ(" はシフトJISで表せない。"));
}

void log_overlong_line(const Line_reader& reader, const Score_file& file, int64_t last_line_number, Error_log& log) {
    if (reader.overlong()) log.log_error(file.log_name, last_line_number + 1, SJ("行目が長すぎる（499バイトまで）。"));
}

Process_result process_score_file(Score_store& store, const Score_file& file, Error_log& log) {
    reset_tallies(store);
    int result = validate_score_file(store, file, log);
    if (result == 0) result = load_score_file(store, file, log);
    // A file that vanished since it was opened holds no result to report on.
    if (result == 1) {
        reset_tallies(store);
        return Process_result::cannot_open;
    }
    if (result != 0) return Process_result::faults;
    compute_averages_and_ranks(store);
    compute_statistics(store);
    return Process_result::processed;
}

}  // namespace kotena
