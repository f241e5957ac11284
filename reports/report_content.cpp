/*
 * Answers the questions a report writer has about the store: which classes or subjects share a
 * page, which student stands on a given line, which value a summary line shows and which words
 * name the cohort. Nothing here changes the store or keeps state of its own. Student lookups
 * return a store index, with 0 for an empty line, so a caller must test for 0 before using it.
 */
#include "reports/report_content.h"

#include <algorithm>

#include "platform/cp932.h"
#include "reports/report_stream.h"

namespace kotena {

namespace {

Paging split(int count, int per_page, int first_index) {
    // A per-page setting of zero or less becomes 1, which keeps the divisions below from dividing
    // by zero.
    per_page = std::max(per_page, 1);
    Paging paging;
    const int full = count / per_page;
    const int rest = count % per_page;
    // Seven classes by three, starting at 1, give 1..3 and 4..6 as full pages and 7..7 as the
    // remainder. With a count of 0 there are no pages and no numbering.
    for (int p = 0; p < full; ++p)
        paging.pages.push_back({first_index + p * per_page, first_index + (p + 1) * per_page - 1, p + 1, true});
    if (rest > 0) paging.pages.push_back({first_index + full * per_page, first_index + count - 1, full + 1, false});
    paging.numbered = paging.pages.size() > 1;
    return paging;
}

}  // namespace

Paging class_pages(const Score_store& store) {
    return split(store.class_count, store.settings.classes_per_page, 1);
}

Paging subject_pages(const Score_store& store) {
    return split(store.subject_count, store.settings.subjects_per_page, 0);
}

int cohort_list_student(const Score_store& store, Cohort_table table, int k, int r) {
    const Kumi_data& c = store.classes[static_cast<size_t>(k)];
    if (r < 1 || r > c.size || r > MAX_CLASS_SIZE) return 0;
    // Attendance order needs no list, as a class's students lie side by side in the store. Both
    // other tables, ranking and posting, follow the class rank list.
    if (table == Cohort_table::attendance) return store.class_first[static_cast<size_t>(k)] + r - 1;
    return c.by_class_rank[r];
}

namespace {

// Position u of one of the ordered lists of class c, or 0 beyond the class size.
int listed(const Kumi_data& c, const int32_t* list, int u) {
    return u >= 1 && u <= c.size && u <= MAX_CLASS_SIZE ? list[u] : 0;
}

}  // namespace

int tally_student(const Score_store& store, int k, int r) {
    return cohort_list_student(store, Cohort_table::attendance, k, r);
}

Sheet_line sheet_line(const Score_store& store, int k, int u) {
    const Kumi_data& c = store.classes[static_cast<size_t>(k)];
    return {listed(c, c.by_class_rank, u), listed(c, c.by_average, u), listed(c, c.by_cohort_rank, u)};
}

int sheet_subject_student(const Score_store& store, int k, int s, int u) {
    const Kumi_data& c = store.classes[static_cast<size_t>(k)];
    return listed(c, c.by_subject[s], u);
}

double summary_first_value(const Score_store& store, int k, Summary_line line) {
    const Kumi_data& c = store.classes[static_cast<size_t>(k)];
    switch (line) {
        case Summary_line::class_average: return c.average;
        case Summary_line::cohort_average: return store.cohort_average;
        case Summary_line::class_deviation: return c.std_dev;
        // The cohort deviation leaves the switch for the return below it, so every path returns a
        // value.
        case Summary_line::cohort_deviation: break;
    }
    return store.cohort_std_dev;
}

double summary_subject_value(const Score_store& store, int k, int s, Summary_line line) {
    const Kumi_data& c = store.classes[static_cast<size_t>(k)];
    const Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
    switch (line) {
        case Summary_line::class_average: return c.subject_average[s];
        case Summary_line::cohort_average: return subject.average;
        case Summary_line::class_deviation: return c.subject_std_dev[s];
        case Summary_line::cohort_deviation: break;
    }
    return subject.std_dev;
}

bool summary_blanks_missing(Summary_line line) {
    // Only the two class lines answer true; a cohort line's value is the same whichever class is
    // asked for.
    return line == Summary_line::class_average || line == Summary_line::class_deviation;
}

Standing standing_of(const Kojin_data& student) {
    // A ranked student is settled here whatever the status says.
    if (student.class_rank != UNRANKED) return Standing::ranked;
    return student.status == 1 ? Standing::some_absent : Standing::no_score;
}

std::string class_label_of(const Score_store& store, int k) {
    return class_label(int64_t{store.class_base} + k);
}

const std::string& cohort_word(Cohort_mode mode) {
    return mode == Cohort_mode::grade ? SJ("学年") : SJ("類型");
}

const std::string& cohort_char(Cohort_mode mode) {
    return mode == Cohort_mode::grade ? SJ("年") : SJ("類");
}

const std::string& cohort_word_spaced(Cohort_mode mode) {
    return mode == Cohort_mode::grade ? SJ("学　年") : SJ("類　型");
}

}  // namespace kotena
