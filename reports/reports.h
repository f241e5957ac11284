// The reports of a processed store: which reports a format has, their fixed
// file names and their order, and writing them to a folder.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/score_store.h"
#include "platform/file_ops.h"
#include "reports/output_choice.h"

namespace kotena {

struct Report_file {
    std::string name;   // fixed file name, UTF-8 (the name on disk)
    std::string bytes;  // the whole report, CP932 with CR LF
};

// The three reports of a format in the order they are written: cohort list,
// averages report, class reports.
std::array<Report_file, 3> render_reports(const Score_store& store, Cohort_mode mode, Output_format format);

// The roster export "Kotena3.dat".
Report_file render_roster(const Score_store& store, Cohort_mode mode);

struct Report_failure {
    std::string name;  // as in Report_file
    int error;         // errno of the failed step
};

// Writes each file into `folder`, each one complete or not at all. Returns
// the files that could not be written, in order; empty on success.
std::vector<Report_failure> write_report_files(const std::vector<Report_file>& files, const std::string& folder,
                                               File_ops& ops = system_file_ops());

}  // namespace kotena
