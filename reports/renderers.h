// The reports rendered to bytes: each returns the complete file content
// (CP932, CR LF) and only reads the store. A report is its model (see
// report_model.h) written by the renderer of a format.
#pragma once

#include <string>

#include "data/score_store.h"
#include "reports/output_choice.h"
#include "reports/report_model.h"
#include "reports/report_stream.h"

namespace kotena {

// The renderer of each format, writing a report to a stream. render_text
// also writes the roster export.
void render_text(const Report& report, Report_stream& out);
void render_latex(const Report& report, Report_stream& out);
void render_csv(const Report& report, Report_stream& out);

std::string render_averages_text(const Score_store& store, Cohort_mode mode);
std::string render_averages_latex(const Score_store& store, Cohort_mode mode);
std::string render_averages_csv(const Score_store& store, Cohort_mode mode);

std::string render_cohort_list_text(const Score_store& store, Cohort_mode mode);
std::string render_cohort_list_latex(const Score_store& store, Cohort_mode mode);
std::string render_cohort_list_csv(const Score_store& store, Cohort_mode mode);

std::string render_class_reports_text(const Score_store& store, Cohort_mode mode);
std::string render_class_reports_latex(const Score_store& store, Cohort_mode mode);
std::string render_class_reports_csv(const Score_store& store, Cohort_mode mode);

std::string render_roster_text(const Score_store& store, Cohort_mode mode);

}  // namespace kotena
