// The command line of kotena-batch.
#pragma once

#include <string>
#include <vector>

#include "data/score_store.h"
#include "print/paper.h"
#include "reports/output_choice.h"

namespace kotena {

struct Batch_options {
    Output_format format = Output_format::latex;
    Paper paper = Paper::b4;
    Cohort_mode mode = Cohort_mode::grade;
    Run_settings settings{};  // CP932 texts, as the window would copy them
    bool roster = false;
    bool analysis = false;  // the analysis and slips too
    bool dump = false;
    std::string out_dir;  // empty: the score file's folder
    std::string score_file;
};

enum class Parse_outcome { run, help, bad_usage };

// Fills `options` from the arguments (without the program name). On
// bad_usage, `problem` says which argument is wrong, in one line.
Parse_outcome parse_batch_options(const std::vector<std::string>& args, Batch_options& options, std::string& problem);

std::string batch_usage();

}  // namespace kotena
