// 学級CSV.csv: every class's tally, then every class's individual sheet, each
// cut into pages of subjects. A subject takes four fields in every record.
#include <iterator>

#include "platform/cp932.h"
#include "reports/csv_record.h"
#include "reports/report_content.h"
#include "reports/writers.h"

namespace kotena {

namespace {

const Kojin_data& student(const Score_store& store, int i) { return store.students[static_cast<size_t>(i)]; }
// Classes are counted from 1 and index the array without a shift.
const Kumi_data& class_of(const Score_store& store, int k) { return store.classes[static_cast<size_t>(k)]; }

// Gives " No.2" for the second page of a numbered set, and nothing when the paging is not
// numbered.
std::string page_suffix(const Paging& paging, const Page& page) {
    return paging.numbered ? " No." + std::to_string(page.number) : std::string();
}

// The name takes the first of the subject's four fields and three empty ones follow, so the next
// name stands above the next subject's score. Both page bounds are inclusive.
void subject_headings(Csv_record& record, const Score_store& store, const Page& page) {
    for (int s = page.first; s <= page.last; ++s)
        record.text(stored_text(store.subjects[static_cast<size_t>(s)].name)).empty(3);
}

// Score, "[", cohort rank of the score, "]"; no score leaves both numbers empty.
void subject_result(Csv_record& record, const Kojin_data& st, int s) {
    // Both branches write exactly four fields. A score of 85 with rank 12 becomes 85, [, 12, ];
    // dropping the brackets of a missing score would shift all later subjects to the left.
    if (st.scores[s] == NO_SCORE)
        record.empty().text("[").empty().text("]");
    else
        record.integer(st.scores[s]).text("[").integer(st.subject_cohort_rank[s]).text("]");
}

// Begins with five fields like a student's record: an empty one under the number, the label under
// the name, the value under the average and two empty ones under the ranks. Each subject then
// takes its value and three empty fields. A no-data value is left out only on lines for which
// summary_blanks_missing holds; on other lines it is written as a number.
void summary_record(Report_stream& out, const std::string& label, const Score_store& store, int k, const Page& page,
                    Summary_line line) {
    Csv_record record(out);
    record.empty().text(label).real(summary_first_value(store, k, line)).empty(2);
    for (int s = page.first; s <= page.last; ++s) {
        const double value = summary_subject_value(store, k, s, line);
        if (summary_blanks_missing(line) && is_no_data(value))
            record.empty();
        else
            record.real(value);
        record.empty(3);
    }
    record.end();
}

void summary_records(Report_stream& out, const Score_store& store, int k, const Page& page, Cohort_mode mode,
                     const std::string& cohort_average_label) {
    // The labels must stand in the order of summary_lines, since the loop pairs the two by index.
    // The cohort average's label is passed in because the tally and the sheet do not name it
    // alike.
    const std::string labels[] = {SJ("学級平均点"), cohort_average_label, SJ("学級標準偏差"),
                                  cohort_word(mode) + SJ("標準偏差")};
    for (size_t i = 0; i < std::size(labels); ++i) summary_record(out, labels[i], store, k, page, summary_lines[i]);
}

// One page of a class's tally: title, headings, a record per student, the summary lines and three
// line ends as a gap. Only the subject fields depend on the page; the five leading fields are
// repeated on each one, so a page can be read alone.
void tally_page(Report_stream& out, const Score_store& store, int k, const Paging& paging, const Page& page,
                Cohort_mode mode) {
    Csv_record(out)
        .text(std::string(stored_text(store.settings.grade_label)) + class_label_of(store, k) + SJ("組　") +
              std::string(stored_text(store.settings.exam_name)) + SJ("　集計結果１") + page_suffix(paging, page))
        .end();

    Csv_record header(out);
    header.text(SJ("番"))
        .text(SJ("氏　　　　　名"))
        .text(SJ("平均"))
        .text(SJ("級順"))
        .text(cohort_char(mode) + SJ("順"));
    subject_headings(header, store, page);
    header.end();

    // A class's students lie next to each other in the store, from class_first to class_last
    // inclusive, and are written in that order.
    for (int i = store.class_first[static_cast<size_t>(k)]; i <= store.class_last[static_cast<size_t>(k)]; ++i) {
        const Kojin_data& st = student(store, i);
        Csv_record record(out);
        record.integer(st.number).text(stored_text(st.name));
        // Each standing has to fill the same three fields: average, class rank and cohort rank. A
        // student with some absences shows average_kept, with stars in place of both ranks; one
        // without a score has stars in all three.
        switch (standing_of(st)) {
            case Standing::ranked:
                record.real(st.average).integer(st.class_rank).integer(st.cohort_rank);
                break;
            case Standing::some_absent:
                record.real(st.average_kept).text("**").text("***");
                break;
            case Standing::no_score:
                record.text("*****").text("**").text("***");
                break;
        }
        for (int s = page.first; s <= page.last; ++s) subject_result(record, st, s);
        record.end();
    }

    // In 類型 mode the tally's remainder page names the cohort average 類計.
    const std::string cohort_average_label =
        mode == Cohort_mode::track && !page.full ? SJ("類計平均点") : cohort_word(mode) + SJ("平均点");
    summary_records(out, store, k, page, mode, cohort_average_label);
    for (int i = 0; i < 3; ++i) out.end_line();
}

// One page of a class's individual sheet. A record is not one student's: the average, the two
// ranks and each subject come from separately ordered lists, and record u shows position u of
// each.
void sheet_page(Report_stream& out, const Score_store& store, int k, const Paging& paging, const Page& page,
                Cohort_mode mode) {
    Csv_record(out)
        .text(SJ("《") + std::string(stored_text(store.settings.grade_label)) + class_label_of(store, k) + SJ("組：") +
              std::string(stored_text(store.settings.exam_name)) + SJ("個人票") + page_suffix(paging, page) + SJ("》"))
        .end();

    Csv_record header(out);
    header.text(SJ("順"))
        .text(SJ("氏　　　　　名"))
        .text(SJ("平均点"))
        .text(SJ("組順"))
        .text(cohort_char(mode) + SJ("順"));
    if (!page.full) header.then(" ");
    subject_headings(header, store, page);
    header.end();

    for (int u = 1; u <= class_of(store, k).size; ++u) {
        const Sheet_line line = sheet_line(store, k, u);
        const Kojin_data& by_rank = student(store, line.by_class_rank);
        const Kojin_data& by_average = student(store, line.by_average);
        const Kojin_data& by_cohort = student(store, line.by_cohort_rank);
        Csv_record record(out);
        // The class rank is written twice, here in the first field and again under the class rank
        // heading. An unranked position shows stars here but stays empty there.
        if (by_rank.class_rank == UNRANKED)
            record.text("**");
        else
            record.integer(by_rank.class_rank);
        record.text(". . . . . . . ");
        // This student comes from the list ordered by average and need not be the one in by_rank,
        // so the value is tested by its own marker and not by the class rank.
        if (by_average.average == EXCLUDED_AVERAGE)
            record.empty();
        else
            record.real(by_average.average);
        if (by_rank.class_rank == UNRANKED)
            record.empty();
        else
            record.integer(by_rank.class_rank);
        if (by_cohort.cohort_rank == UNRANKED)
            record.empty();
        else
            record.integer(by_cohort.cohort_rank);
        for (int s = page.first; s <= page.last; ++s)
            subject_result(record, student(store, sheet_subject_student(store, k, s, u)), s);
        record.end();
    }

    // Unlike the tally, the sheet gives the cohort average the same label on full and remainder
    // pages.
    summary_records(out, store, k, page, mode, cohort_word(mode) + SJ("平均点"));
    Csv_record(out).text(SJ("※ [   ]内は") + cohort_word(mode) + SJ("順位です。")).end();
    for (int i = 0; i < 4; ++i) out.end_line();
}

}  // namespace

// All tallies come before the first sheet, so the classes are gone through twice. The paging is
// worked out once and applies to each class: 3 classes with 2 pages each give 6 tally pages and
// then 6 sheet pages.
std::string write_class_reports_csv(const Score_store& store, Cohort_mode mode) {
    Report_stream out;
    const Paging paging = subject_pages(store);
    for (int k = 1; k <= store.class_count; ++k)
        for (const Page& page : paging.pages) tally_page(out, store, k, paging, page, mode);
    for (int k = 1; k <= store.class_count; ++k)
        for (const Page& page : paging.pages) sheet_page(out, store, k, paging, page, mode);
    return out.take();
}

}  // namespace kotena
