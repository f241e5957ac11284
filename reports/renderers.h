// The renderers of each format: each writes a report's model (see
// report_model.h) to a stream. The reports a format has, their file names
// and their order are in reports.h.
#pragma once

#include "reports/analysis_model.h"
#include "reports/report_model.h"
#include "reports/report_stream.h"

namespace kotena {

void text_averages(const Report& report, Report_stream& out);
void text_cohort_list(const Report& report, Report_stream& out);
// The roster export "Kotena3.dat", written in the manner of the text reports.
void text_roster(const Report& report, Report_stream& out);

void latex_averages(const Report& report, Report_stream& out);
void latex_cohort_list(const Report& report, Report_stream& out);

void csv_averages(const Report& report, Report_stream& out);
void csv_cohort_list(const Report& report, Report_stream& out);

// How a format writes the class reports, whose model is made a table at a
// time (class_report_tables): `begin` with the report before its tables,
// `page` for each page of each table in order, `after_tallies` once the last
// tally is written and `end` at the close, each of `begin`, `after_tallies`
// and `end` only where the format has one.
struct Class_reports_form {
    void (*begin)(const Report& report, Report_stream& out);
    void (*page)(Report_stream& out, const Report& report, const Table& table, const Page& page);
    void (*after_tallies)(Report_stream& out);
    void (*end)(Report_stream& out);
};
extern const Class_reports_form text_class_reports, latex_class_reports, csv_class_reports;

// The analysis reports as CSV: the figures of every group and column, and
// one record per slip.
void csv_analysis(const Analysis& analysis, Report_stream& out);
void csv_slips(const Analysis& analysis, Report_stream& out);

}  // namespace kotena
