#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "data/averages_and_ranks.h"
#include "data/rounding.h"

namespace kotena {

namespace {

// Exchange sort of positions 1..n: for every u, for every v >= u, swap when
// the entry at u must come after the entry at v. Ties are never swapped; the
// resulting order of ties is what the reports show, so the swaps must be
// exactly these. For speed:
// - each entry is packed as key * 64 + its slot (slots 0..50), so that one
//   comparison of packed values decides on the keys alone;
// - the entry at u is carried in a register and the unpredictable swaps are
//   mask selections, not branches;
// - pass u ends once it carries the best key of positions u..n (the u-th key
//   in sorted order): nothing after it can be swapped any more.
template <bool descending, typename Key_of>
void exchange_sort(int32_t* list, int n, Key_of key_of) {
    constexpr int64_t slot_bits = 63;
    int64_t packed[MAX_CLASS_SIZE + 1];
    int64_t best[MAX_CLASS_SIZE + 1];  // the packed keys in final order, slots cleared
    int32_t students[MAX_CLASS_SIZE];
    for (int u = 1; u <= n; ++u) {
        packed[u] = int64_t{key_of(list[u])} * 64 + (u - 1);
        best[u] = packed[u] & ~slot_bits;
        students[u - 1] = list[u];
    }
    if (descending) std::sort(best + 1, best + n + 1, [](int64_t a, int64_t b) { return a > b; });
    else std::sort(best + 1, best + n + 1);
    for (int u = 1; u <= n; ++u) {
        int64_t pu = packed[u];
        for (int v = u + 1; v <= n && (pu & ~slot_bits) != best[u]; ++v) {
            const int64_t pv = packed[v];
            const bool swap = descending ? (pu | slot_bits) < (pv & ~slot_bits) : (pu & ~slot_bits) > (pv | slot_bits);
            const int64_t exchanged = (pu ^ pv) & -static_cast<int64_t>(swap);
            packed[v] = pv ^ exchanged;
            pu ^= exchanged;
        }
        packed[u] = pu;
    }
    for (int u = 1; u <= n; ++u) list[u] = students[packed[u] & slot_bits];
}

// An average is EXCLUDED_AVERAGE or a round2 result b / 100 with a whole b, so
// b itself orders and equates averages exactly as the doubles do.
int32_t average_key(double average) { return static_cast<int32_t>(std::llround(average * 100.0)); }

// Moves every entry whose key is the excluded value behind the others: for
// each position u holding one, swap it with the first later entry that does not.
template <typename Excluded>
void move_excluded_last(int32_t* list, int n, Excluded excluded) {
    for (int u = 1; u <= n; ++u) {
        if (!excluded(list[u])) continue;
        for (int v = u; v <= n; ++v)
            if (!excluded(list[v])) {
                std::swap(list[u], list[v]);
                break;
            }
    }
}

// Competition rank: 1 + the number of values strictly greater than x. A plain
// count without branches, which the compiler vectorises.
template <typename T>
int32_t competition_rank(const T* values, int count, T x) {
    int32_t greater = 0;
    for (int j = 0; j < count; ++j) greater += values[j] > x;
    return greater + 1;
}

double average_of(int64_t sum, int32_t count) {
    return count == 0 ? NO_DATA_AVERAGE : round2(static_cast<double>(sum) / count);
}

}  // namespace

void compute_averages_and_ranks(Score_store& store) {
    const int n = store.student_count;
    const int subjects = store.subject_count;
    auto student = [&](int i) -> Kojin_data& { return store.students[static_cast<size_t>(i)]; };
    auto klass = [&](int k) -> Kumi_data& { return store.classes[static_cast<size_t>(k)]; };
    auto first = [&](int k) { return store.class_first[static_cast<size_t>(k)]; };
    auto last = [&](int k) { return store.class_last[static_cast<size_t>(k)]; };

    // Subject averages over the cohort.
    for (int s = 0; s < subjects; ++s) {
        Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
        for (int i = 1; i <= n; ++i)
            if (subject.scores_by_student[i] != NO_SCORE) {
                subject.score_sum += subject.scores_by_student[i];
                ++subject.taker_count;
            }
        subject.average = average_of(subject.score_sum, subject.taker_count);
    }

    // Weighted averages: a percentage of the weighted full marks counted in
    // whole hundreds.
    for (int i = 1; i <= n; ++i) {
        Kojin_data& st = student(i);
        for (int s = 0; s < subjects; ++s) {
            const Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
            st.weighted_sum += st.taking[s] * subject.weight * st.scores[s];
            st.weighted_full += st.taking[s] * subject.weight * subject.full_marks;
        }
        st.weighted_full /= 100;
        // Without weighted full marks there is no average to give.
        if (st.status != 2 && st.weighted_full == 0) st.status = 2;
        if (st.status == 2) {
            st.average = EXCLUDED_AVERAGE;
        } else {
            ++store.examinee_count;
            st.average = round2(static_cast<double>(st.weighted_sum) / st.weighted_full);
            st.average_kept = st.average;
            if (st.status == 1) st.average = EXCLUDED_AVERAGE;
        }
    }

    for (int k = 1; k <= store.class_count; ++k) {
        Kumi_data& c = klass(k);
        for (int i = first(k); i <= last(k); ++i) {
            ++c.size;
            if (student(i).status != 2) ++c.present_count;
        }
        store.max_class_size = std::max(store.max_class_size, c.size);
    }

    for (int k = 1; k <= store.class_count; ++k) {
        Kumi_data& c = klass(k);
        c.class_no = k;
        for (int s = 0; s < subjects; ++s) {
            const Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
            for (int i = first(k); i <= last(k); ++i)
                if (subject.scores_by_student[i] != NO_SCORE) {
                    c.score_sum[s] += subject.scores_by_student[i];
                    ++c.takers[s];
                }
            c.subject_average[s] = average_of(c.score_sum[s], c.takers[s]);
        }
    }

    for (int k = 1; k <= store.class_count; ++k) {
        double sum = 0.0;
        int count = 0;
        for (int i = first(k); i <= last(k); ++i)
            if (student(i).status == 0) {
                sum += student(i).average;
                ++count;
            }
        klass(k).average = count == 0 ? NO_DATA_AVERAGE : round2(sum / count);
    }

    // Subject ranks in the cohort. Scores of a sound file lie in 0..887, so
    // the count of greater scores comes from a histogram.
    for (int s = 0; s < subjects; ++s) {
        Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
        std::array<int32_t, NOT_TAKEN + 1> greater_than{};  // greater_than[v]: real scores above v
        int32_t takers = 0;
        for (int i = 1; i <= n; ++i) {
            const int32_t score = subject.scores_by_student[i];
            if (score >= 0 && score < NOT_TAKEN) {
                ++greater_than[static_cast<size_t>(score)];
                ++takers;
            }
        }
        int32_t above = 0;
        for (int v = NOT_TAKEN; v >= 0; --v) {
            const int32_t here = greater_than[static_cast<size_t>(v)];
            greater_than[static_cast<size_t>(v)] = above;
            above += here;
        }
        for (int t = 1; t <= n; ++t) {
            const int32_t score = subject.scores_by_student[t];
            const int32_t rank = score >= 0 && score < NOT_TAKEN ? greater_than[static_cast<size_t>(score)] + 1 : takers + 1;
            subject.rank_by_student[t] = rank;
            student(t).subject_cohort_rank[s] = rank;
        }
    }

    // Cohort ranks: in descending order of averages, each student's rank is 1 +
    // the position of the first equal average.
    std::vector<std::pair<double, int>> ranked;
    ranked.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i)
        if (student(i).status == 0) ranked.emplace_back(student(i).average, i);
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t p = 0, start = 0; p < ranked.size(); ++p) {
        if (ranked[p].first != ranked[start].first) start = p;
        student(ranked[p].second).cohort_rank = static_cast<int32_t>(start) + 1;
    }

    std::vector<double> averages;
    averages.reserve(MAX_CLASS_SIZE);
    for (int k = 1; k <= store.class_count; ++k) {
        averages.clear();
        for (int i = first(k); i <= last(k); ++i)
            if (student(i).status == 0) averages.push_back(student(i).average);
        for (int i = first(k); i <= last(k); ++i)
            if (student(i).status == 0)
                student(i).class_rank = competition_rank(averages.data(), static_cast<int>(averages.size()), student(i).average);
    }

    for (int i = 1; i <= n; ++i)
        if (student(i).status == 1 || student(i).status == 2) {
            student(i).class_rank = UNRANKED;
            student(i).cohort_rank = UNRANKED;
        }

    // Subject ranks in the class.
    for (int k = 1; k <= store.class_count; ++k)
        for (int s = 0; s < subjects; ++s) {
            int32_t real[MAX_CLASS_SIZE];
            int count = 0;
            for (int i = first(k); i <= last(k); ++i)
                if (student(i).scores[s] != NO_SCORE) real[count++] = student(i).scores[s];
            for (int t = first(k); t <= last(k); ++t) {
                const int32_t score = student(t).scores[s];
                student(t).subject_class_rank[s] = score == NO_SCORE ? count + 1 : competition_rank(real, count, score);
            }
        }

    for (int k = 1; k <= store.class_count; ++k) {
        Kumi_data& c = klass(k);
        auto fill_in_file_order = [&](int32_t* list) {
            for (int u = 1; u <= c.size; ++u) list[u] = first(k) + u - 1;
        };
        fill_in_file_order(c.by_average);
        exchange_sort<true>(c.by_average, c.size, [&](int32_t a) { return average_key(student(a).average); });
        move_excluded_last(c.by_average, c.size, [&](int32_t a) { return student(a).average == EXCLUDED_AVERAGE; });

        fill_in_file_order(c.by_cohort_rank);
        exchange_sort<false>(c.by_cohort_rank, c.size, [&](int32_t a) { return student(a).cohort_rank; });

        fill_in_file_order(c.by_class_rank);
        exchange_sort<false>(c.by_class_rank, c.size, [&](int32_t a) { return student(a).class_rank; });

        for (int s = 0; s < subjects; ++s) {
            int32_t* list = c.by_subject[s];
            fill_in_file_order(list);
            exchange_sort<true>(list, c.size, [&](int32_t a) { return student(a).scores[s]; });
            move_excluded_last(list, c.size, [&](int32_t a) { return student(a).scores[s] == NO_SCORE; });
        }
    }
}

}  // namespace kotena
