// 平均CSV.csv: class and cohort averages per subject, then the examinee counts.
#include "data/processing.h"
#include "platform/cp932.h"
#include "reports/csv_record.h"
#include "reports/report_content.h"
#include "reports/writers.h"

namespace kotena {

namespace {

// The record is a temporary that is filled and ended in one expression. `what` brings its own
// full-width colon, so nothing is put between it and the exam name.
void title(Report_stream& out, const Score_store& store, const std::string& what) {
    Csv_record(out).text(std::string(stored_text(store.settings.exam_name)) + what).end();
}

// The first field is empty because the row labels stand beneath it; `first_heading` names the
// overall figure. Each row of a table therefore needs 2 + subject_count fields, 7 for 5 subjects.
void header(Report_stream& out, const Score_store& store, const std::string& first_heading) {
    Csv_record record(out);
    record.empty().text(first_heading);
    for (int s = 0; s < store.subject_count; ++s) record.text(stored_text(store.subjects[static_cast<size_t>(s)].name));
    record.end();
}

// A missing average is a cell holding one space, so the cell is not empty.
void average_cell(Csv_record& record, double average) {
    // The test looks at the stored value, before any rounding.
    if (is_no_data(average))
        record.bare(" ");
    else
        record.real(round2(average));
}

std::string class_row_label(const Score_store& store, int k) { return class_label_of(store, k) + SJ("　組"); }

void averages_table(Report_stream& out, const Score_store& store, Cohort_mode mode) {
    title(out, store, SJ("：平均点一覧表"));
    header(out, store, SJ("平　均"));
    // Classes are counted from 1 and subjects from 0, and both index their arrays directly.
    for (int k = 1; k <= store.class_count; ++k) {
        const Kumi_data& c = store.classes[static_cast<size_t>(k)];
        Csv_record record(out);
        // The overall average has no no-data test: a class without ranked
        // students shows the marker's own value.
        record.text(class_row_label(store, k)).real(round2(c.average));
        for (int s = 0; s < store.subject_count; ++s) average_cell(record, c.subject_average[s]);
        record.end();
    }
    // The closing cohort row has the same fields as a class row, but takes its subject averages
    // from the subjects themselves; they are not worked out from the class rows above.
    Csv_record record(out);
    record.text(cohort_word_spaced(mode)).real(round2(store.cohort_average));
    for (int s = 0; s < store.subject_count; ++s) average_cell(record, store.subjects[static_cast<size_t>(s)].average);
    record.end();
    out.end_line();
}

// Laid out like the averages table, with the same header and row order, so a class and subject
// have the same place in both. Counts are written as plain integers, so a subject nobody took in a
// class shows its stored count and not the one-space cell.
void counts_table(Report_stream& out, const Score_store& store, Cohort_mode mode) {
    title(out, store, SJ("：受験者総数一覧表"));
    header(out, store, SJ("総　数"));
    for (int k = 1; k <= store.class_count; ++k) {
        const Kumi_data& c = store.classes[static_cast<size_t>(k)];
        Csv_record record(out);
        record.text(class_row_label(store, k)).integer(c.present_count);
        for (int s = 0; s < store.subject_count; ++s) record.integer(c.takers[s]);
        record.end();
    }
    Csv_record record(out);
    // The overall count comes from the store's own examinee total, not from adding up the class
    // rows.
    record.text(cohort_word_spaced(mode)).integer(store.examinee_count);
    for (int s = 0; s < store.subject_count; ++s) record.integer(store.subjects[static_cast<size_t>(s)].taker_count);
    record.end();
    out.end_line();
}

}  // namespace

// Both tables go into one stream, averages first, and take() hands over the finished text once the
// second is written.
std::string write_averages_csv(const Score_store& store, Cohort_mode mode) {
    Report_stream out;
    averages_table(out, store, mode);
    counts_table(out, store, mode);
    return out.take();
}

}  // namespace kotena
