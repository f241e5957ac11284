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

// How a format writes the class reports a piece at a time, so that a model
// made a table at a time (class_report_tables) and a whole one give the same
// bytes: `begin` with the report before its tables, `page` for each page of
// each table in order, `after_tallies` once the last tally is written and
// `end` at the close, each of these two only where the format has one.
struct Class_reports_form {
    void (*begin)(const Report& report, Report_stream& out);
    void (*page)(Report_stream& out, const Report& report, const Table& table, const Page& page);
    void (*after_tallies)(Report_stream& out);
    void (*end)(Report_stream& out);
};
extern const Class_reports_form text_class_reports, latex_class_reports, csv_class_reports;

// The class reports of a whole model through a form.
void render_in_tables(const Report& report, Report_stream& out, const Class_reports_form& form);
// The class reports of a store, their model made a table at a time, so no
// more than one class's table stands in memory.
void render_table_by_table(const Score_store& store, Cohort_mode mode, Report_stream& out,
                           const Class_reports_form& form);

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
