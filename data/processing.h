// The score engine's passes and computations, and the processing sequence
// that runs them in order.
#pragma once

#include <string>
#include <string_view>

#include "data/error_log.h"
#include "data/score_store.h"
#include "platform/text_encoding.h"

namespace kotena {

class Line_reader;

// A score file as the passes see it: where to read it, the name its fault
// entries carry (the bare file name, CP932) and how its bytes are encoded.
struct Score_file {
    std::string path;
    std::string log_name;
    Text_encoding encoding = Text_encoding::shift_jis;
};

// Builds the Score_file of a path: its bare name converted to CP932, and the
// encoding of the file as it is now, told once for the passes that follow.
Score_file score_file_at(const std::string& path);

// Logs "<name> <line> 行目の文字 U+XXXX はシフトJISで表せない。" for each
// character of the line just read that CP932 cannot hold, in the order they
// stand. Called for the rows a pass reads; the rows every pass skips may
// hold anything.
void log_unencodable(const Line_reader& reader, const Score_file& file, int64_t line_number, Error_log& log);

// Reads subject names, weights, full marks and the student count, and checks
// the counts. Returns 0 clean, -1 faults found (logged as far as the log
// could be written), 1 the score file could not be opened.
int validate_score_file(Score_store& store, const Score_file& file, Error_log& log);

// Loads every $ row, checks scores and class limits and derives the class
// ranges. Expects a clean validation. Returns 0, -1 or 1 as above.
int load_score_file(Score_store& store, const Score_file& file, Error_log& log);

// Round half up on the next digit of the truncated double product.
double round1(double x);
double round2(double x);

// Population standard deviation (divisor n) of n >= 1 values, summed in order.
double population_std_dev(const double* values, int n);

// Averages, ranks and ordered lists. Expects a clean load.
void compute_averages_and_ranks(Score_store& store);

// Standard deviations and the cohort average. Runs after the ranks.
void compute_statistics(Score_store& store);

enum class Process_result {
    processed,    // the store holds the complete results
    faults,       // faults were appended to the log
    cannot_open,  // the score file could not be opened; the store holds no result
};

// reset_tallies, validation, loading and, on a clean file, the computations.
Process_result process_score_file(Score_store& store, const Score_file& file, Error_log& log);

}  // namespace kotena
