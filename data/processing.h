// The processing sequence: the passes and the computations in their order.
#pragma once

#include "data/error_log.h"
#include "data/score_file.h"
#include "data/score_store.h"

namespace kotena {

enum class Process_result {
    processed,    // the store holds the complete results
    faults,       // faults were appended to the log
    cannot_open,  // the score file could not be opened; the store holds no result
};

// reset_tallies, validation, loading and, on a clean file, the computations.
Process_result process_score_file(Score_store& store, const Score_file& file, Error_log& log);

}  // namespace kotena
