// One writer per report and format. Each returns the complete file content
// (CP932, CR LF); they only read the store.
#pragma once

#include <string>

#include "data/score_store.h"
#include "reports/reports.h"

namespace kotena {

std::string write_averages_text(const Score_store& store, Cohort_mode mode);
std::string write_averages_latex(const Score_store& store, Cohort_mode mode);
std::string write_averages_csv(const Score_store& store, Cohort_mode mode);

std::string write_cohort_list_text(const Score_store& store, Cohort_mode mode);
std::string write_cohort_list_latex(const Score_store& store, Cohort_mode mode);
std::string write_cohort_list_csv(const Score_store& store, Cohort_mode mode);

std::string write_class_reports_text(const Score_store& store, Cohort_mode mode);
std::string write_class_reports_latex(const Score_store& store, Cohort_mode mode);
std::string write_class_reports_csv(const Score_store& store, Cohort_mode mode);

std::string write_roster(const Score_store& store, Cohort_mode mode);

}  // namespace kotena
