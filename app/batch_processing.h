// The two halves of a kotena-batch run that need no PDF module: processing
// the score file, and writing planned reports. The batch command and the
// browser edition both run them.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/batch_options.h"
#include "data/score_file.h"
#include "data/score_store.h"
#include "reports/reports.h"

namespace kotena {

struct Batch_processing {
    enum class Outcome {
        processed,         // the store holds the complete results
        faults,            // the faults are in Error.txt of the folder
        not_a_score_file,  // readable, but not identified
        cannot_open,       // the score file could not be read
        cannot_make_folder,
    };
    Outcome outcome = Outcome::cannot_open;
    std::string folder;  // where Error.txt and the reports go
    Score_file file;     // the score file as the passes read it
    std::unique_ptr<Score_store> store;
    std::vector<std::string> faults;  // the log's entries, CP932

    // The exit status of the run so far: 0 processed, 1 faults, 2 not a
    // score file or unreadable, 4 no output folder.
    int status() const;
};

// Opens the score file of `options` and, when it is one, makes the output
// folder, moves its old Error.txt away and processes the file, as the window
// does. Each outcome but processed is also said on `err`, faults as UTF-8.
Batch_processing process_for_batch(const Batch_options& options, std::FILE* err);

// Makes each planned report and writes it into `folder`. Returns 0, or 4
// when a file could not be written (each such file named on `err`).
int write_batch_plans(const std::vector<Report_plan>& plans, const std::string& folder, std::FILE* err);

}  // namespace kotena
