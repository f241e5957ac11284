#include "reports/report_content.h"

#include <algorithm>

#include "platform/cp932.h"
#include "reports/report_stream.h"

namespace kotena {

namespace {

Paging split(int count, int per_page, int first_index) {
    per_page = std::max(per_page, 1);
    Paging paging;
    const int full = count / per_page;
    const int rest = count % per_page;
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
    if (r < 1 || r > c.size) return 0;
    if (table == Cohort_table::attendance) return store.class_first[static_cast<size_t>(k)] + r - 1;
    return c.by_class_rank[r];
}

int sheet_student(const Score_store& store, int k, Sheet_order order, int u) {
    const Kumi_data& c = store.classes[static_cast<size_t>(k)];
    if (u < 1 || u > c.size) return 0;
    switch (order) {
        case Sheet_order::class_rank:
            return c.by_class_rank[u];
        case Sheet_order::average:
            return c.by_average[u];
        case Sheet_order::cohort_rank:
        default:
            return c.by_cohort_rank[u];
    }
}

int sheet_subject_student(const Score_store& store, int k, int s, int u) {
    const Kumi_data& c = store.classes[static_cast<size_t>(k)];
    if (s < 0 || s >= MAX_SUBJECTS || u < 1 || u > c.size) return 0;
    return c.by_subject[s][u];
}

Standing standing_of(const Kojin_data& student) {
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
