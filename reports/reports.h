// The reports of a processed store: which reports a format has, their fixed
// file names and their order, and writing them to a folder.
#pragma once

#include <array>
#include <functional>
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

// How one report file is made: its name and what writes its bytes. The
// plans of LaTeX, CSV and text come from here, those of PDF from print/, so
// every format is written by the one write_reports.
struct Report_plan {
    std::string name;  // fixed file name, UTF-8
    std::function<void(Report_stream&)> make;
};

// The fixed file names of a format's three reports in the order they are
// written: cohort list, averages report, class reports.
std::array<std::string, 3> report_names(Cohort_mode mode, Output_format format);

// The three reports of LaTeX, CSV or text, named and ordered as report_names
// says. The plans read `store` when they are made, so it must outlive them.
std::vector<Report_plan> report_plans(const Score_store& store, Cohort_mode mode, Output_format format);
// The roster export "Kotena3.dat".
Report_plan roster_plan(const Score_store& store, Cohort_mode mode);

// The fixed file names of the two analysis reports in CSV or PDF, in the
// order they are written: the analysis (分析), the slips (個票).
std::array<std::string, 2> analysis_names(Output_format format);
// The analysis reports as CSV, named as analysis_names says, written when
// asked whatever the format of the three reports. Their sheets are drawn by
// print/, which has plans of its own.
std::vector<Report_plan> analysis_plans(const Score_store& store, Cohort_mode mode);

// The same reports made whole in memory.
std::array<Report_file, 3> render_reports(const Score_store& store, Cohort_mode mode, Output_format format);
Report_file render_roster(const Score_store& store, Cohort_mode mode);
std::array<Report_file, 2> render_analysis(const Score_store& store, Cohort_mode mode);

struct Report_failure {
    std::string name;  // as in Report_file
    int error;         // errno of the failed step
};

// Makes each planned report and writes it into `folder` as it is made, each
// one complete or not at all. Returns the files that could not be written,
// in order; empty on success.
std::vector<Report_failure> write_reports(const std::vector<Report_plan>& plans, const std::string& folder,
                                          File_ops& ops = system_file_ops());

}  // namespace kotena
