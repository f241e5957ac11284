// The reports of a processed store: which reports a format has, their fixed
// file names and their order, and writing them to a folder.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/score_store.h"
#include "platform/file_ops.h"
#include "reports/output_choice.h"
#include "reports/report_stream.h"

namespace kotena {

struct Report_file {
    std::string name;   // fixed file name, UTF-8 (the name on disk)
    std::string bytes;  // the whole report, CP932 with CR LF
};

// How one report file is made: its model written by a format's renderer.
struct Report_plan {
    const char* name;  // fixed file name, UTF-8
    void (*make)(const Score_store&, Cohort_mode, Report_stream&);
};

// The three reports of a format in the order they are written: cohort list,
// averages report, class reports.
std::array<Report_plan, 3> report_plans(Cohort_mode mode, Output_format format);
// The roster export "Kotena3.dat".
Report_plan roster_plan();

// The same reports made whole in memory.
std::array<Report_file, 3> render_reports(const Score_store& store, Cohort_mode mode, Output_format format);
Report_file render_roster(const Score_store& store, Cohort_mode mode);

struct Report_failure {
    std::string name;  // as in Report_file
    int error;         // errno of the failed step
};

// Makes each planned report and writes it into `folder` as it is made, each
// one complete or not at all. Returns the files that could not be written,
// in order; empty on success.
std::vector<Report_failure> write_reports(const Score_store& store, Cohort_mode mode,
                                          const std::vector<Report_plan>& plans, const std::string& folder,
                                          File_ops& ops = system_file_ops());

// Writes each file into `folder`, each one complete or not at all. Returns
// the files that could not be written, in order; empty on success.
std::vector<Report_failure> write_report_files(const std::vector<Report_file>& files, const std::string& folder,
                                               File_ops& ops = system_file_ops());

}  // namespace kotena
