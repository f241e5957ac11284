// The averages report as fixed-width text: averages, then examinee counts,
// per class and subject, with the cohort's row under the classes.
#include "data/processing.h"
#include "platform/cp932.h"
#include "reports/report_content.h"
#include "reports/report_stream.h"
#include "reports/writers.h"

namespace kotena {

namespace {

// Writes the opening bracket only. The text passed as what must end with the closing 】, as both
// callers' texts do.
void write_title(Report_stream& out, const Score_store& store, const std::string& what) {
    out.write_text(SJ("【"));
    out.write_text(stored_text(store.settings.exam_name));
    out.write_text(what);
    out.end_line();
    out.end_line();
}

// Finishes a heading line the caller has begun: the first heading is already in the stream, and
// the line end is written here.
void write_subject_names(Report_stream& out, const Score_store& store) {
    for (int s = 0; s < store.subject_count; ++s) {
        out.write_text(" ");
        out.write_text(stored_text(store.subjects[static_cast<size_t>(s)].name));
    }
    out.end_line();
}

// The overall average is printed as it is, also the no-data value; a missing
// subject average leaves its field blank.
void write_average_cell(Report_stream& out, double average) {
    // A subject's field is two blanks and five columns of value, seven in all, the same as in
    // write_count_cell. The four blanks for a missing average are written under the same width of
    // 5, so the fields after it do not shift.
    out.write_text("  ");
    out.set_width(5);
    if (is_no_data(average))
        out.write_text("    ");
    else
        out.write_real(round2(average));
}

void write_count_cell(Report_stream& out, int32_t count) {
    out.write_text("  ");
    out.set_width(5);
    out.write_int(count);
}

std::string class_row_label(const Score_store& store, int k, const std::string& tail) {
    return " " + class_label_of(store, k) + tail;
}

// The cohort has no 組, so its tail is shorter than the class tail by four columns, 3 against 7 in
// the averages table and 1 against 5 in the counts table. A cohort word of three full-width
// characters is four columns wider than a one-digit class label, so both kinds of row reach the
// same column.
std::string cohort_row_label(Cohort_mode mode, const char* tail) { return " " + cohort_word_spaced(mode) + tail; }

}  // namespace

// Writes the two tables one after the other into a single stream. Labels, tails and headings are
// counted out in blanks to fit each other, so a change to one of them has to be carried through to
// the rest of its table.
std::string write_averages_text(const Score_store& store, Cohort_mode mode) {
    Report_stream out;
    const auto subjects = [&](int s) -> const Kamoku_data& { return store.subjects[static_cast<size_t>(s)]; };

    write_title(out, store, SJ("：平均点一覧表】"));
    out.write_text(SJ("          平 均"));
    write_subject_names(out, store);
    for (int k = 1; k <= store.class_count; ++k) {
        const Kumi_data& c = store.classes[static_cast<size_t>(k)];
        out.write_text(class_row_label(store, k, SJ("　組   ")));
        // The width is set again before each number that needs padding. The first value has no
        // leading blanks of its own, because the label's tail already ends where the field starts.
        out.set_width(5);
        out.write_real(round2(c.average));
        for (int s = 0; s < store.subject_count; ++s) write_average_cell(out, c.subject_average[s]);
        out.end_line();
    }
    out.write_text(cohort_row_label(mode, "   "));
    out.set_width(5);
    out.write_real(round2(store.cohort_average));
    for (int s = 0; s < store.subject_count; ++s) write_average_cell(out, subjects(s).average);
    out.end_line();
    out.end_line();
    out.end_line();

    write_title(out, store, SJ("：受験者総数一覧表】"));
    // Eight blanks and "総 数 " make 14 columns, matching a row's 8 columns of label, 5 of count and
    // the single blank written after it.
    out.write_text(SJ("        総 数 "));
    write_subject_names(out, store);
    for (int k = 1; k <= store.class_count; ++k) {
        const Kumi_data& c = store.classes[static_cast<size_t>(k)];
        out.write_text(class_row_label(store, k, SJ("　組 ")));
        out.set_width(5);
        out.write_int(c.present_count);
        out.write_text(" ");
        for (int s = 0; s < store.subject_count; ++s) write_count_cell(out, c.takers[s]);
        out.end_line();
    }
    out.write_text(cohort_row_label(mode, " "));
    out.set_width(5);
    out.write_int(store.examinee_count);
    out.write_text(" ");
    for (int s = 0; s < store.subject_count; ++s) write_count_cell(out, subjects(s).taker_count);
    out.end_line();
    out.end_line();
    out.end_line();
    return out.take();
}

}  // namespace kotena
