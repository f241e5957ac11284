#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "data/processing.h"

namespace kotena {

namespace {

// The truncated double product as an integer; values too large for 32 bits
// never reach here (see round_half_up).
int64_t truncated(double x) { return static_cast<int64_t>(x); }

double round_half_up(double x, double next_digit_factor, double factor) {
    // Only report values (scores, averages, deviations, sentinels) are rounded;
    // anything beyond the 32-bit range of the product passes unchanged.
    if (!(std::fabs(x * next_digit_factor) < 2147483648.0)) return x;
    const int64_t a = truncated(x * next_digit_factor);
    int64_t b = truncated(x * factor);
    if (a - 10 * b >= 5) ++b;
    return static_cast<double>(b) / factor;
}

// Exchange sort of positions 1..n: for every u, for every v >= u, swap when
// the entry at u must come after the entry at v. Ties are never swapped; the
// resulting order of ties is what the reports show. The entry at u is carried
// in registers and each step is a conditional move, which keeps the quadratic
// procedure fast without changing a single swap.
template <typename Key, typename Key_of>
void exchange_sort(int32_t* list, int n, bool descending, Key_of key_of) {
    Key keys[MAX_CLASS_SIZE + 1];
    for (int u = 1; u <= n; ++u) keys[u] = key_of(list[u]);
    for (int u = 1; u <= n; ++u) {
        Key ku = keys[u];
        int32_t iu = list[u];
        for (int v = u + 1; v <= n; ++v) {
            const Key kv = keys[v];
            const int32_t iv = list[v];
            const bool swap = descending ? ku < kv : ku > kv;
            keys[v] = swap ? ku : kv;
            list[v] = swap ? iu : iv;
            ku = swap ? kv : ku;
            iu = swap ? iv : iu;
        }
        keys[u] = ku;
        list[u] = iu;
    }
}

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

// 1 + the number of values strictly greater than x, for values sorted descending.
template <typename T>
int32_t competition_rank(const std::vector<T>& descending, T x) {
    const auto greater_end = std::partition_point(descending.begin(), descending.end(), [x](T v) { return v > x; });
    return static_cast<int32_t>(greater_end - descending.begin()) + 1;
}

template <typename T>
void sort_descending(std::vector<T>& values) {
    std::sort(values.begin(), values.end(), std::greater<T>());
}

double average_of(int64_t sum, int32_t count) {
    return count == 0 ? NO_DATA_AVERAGE : round2(static_cast<double>(sum) / count);
}

}  // namespace

double round1(double x) { return round_half_up(x, 100.0, 10.0); }
double round2(double x) { return round_half_up(x, 1000.0, 100.0); }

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

    // Competition ranks: 1 + the number of strictly better values. Counting
    // against a sorted copy gives the same numbers as counting pairwise.
    std::vector<int32_t> scores;
    scores.reserve(static_cast<size_t>(n));
    for (int s = 0; s < subjects; ++s) {
        Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
        scores.clear();
        for (int i = 1; i <= n; ++i)
            if (subject.scores_by_student[i] != NO_SCORE) scores.push_back(subject.scores_by_student[i]);
        sort_descending(scores);
        const int32_t last_place = static_cast<int32_t>(scores.size()) + 1;
        for (int t = 1; t <= n; ++t) {
            const int32_t score = subject.scores_by_student[t];
            const int32_t rank = score == NO_SCORE ? last_place : competition_rank(scores, score);
            subject.rank_by_student[t] = rank;
            student(t).subject_cohort_rank[s] = rank;
        }
    }

    std::vector<double> averages;
    averages.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i)
        if (student(i).status == 0) averages.push_back(student(i).average);
    sort_descending(averages);
    for (int i = 1; i <= n; ++i)
        if (student(i).status == 0) student(i).cohort_rank = competition_rank(averages, student(i).average);

    for (int k = 1; k <= store.class_count; ++k) {
        averages.clear();
        for (int i = first(k); i <= last(k); ++i)
            if (student(i).status == 0) averages.push_back(student(i).average);
        sort_descending(averages);
        for (int i = first(k); i <= last(k); ++i)
            if (student(i).status == 0) student(i).class_rank = competition_rank(averages, student(i).average);
    }

    for (int i = 1; i <= n; ++i)
        if (student(i).status == 1 || student(i).status == 2) {
            student(i).class_rank = UNRANKED;
            student(i).cohort_rank = UNRANKED;
        }

    for (int k = 1; k <= store.class_count; ++k)
        for (int s = 0; s < subjects; ++s) {
            scores.clear();
            for (int i = first(k); i <= last(k); ++i)
                if (student(i).scores[s] != NO_SCORE) scores.push_back(student(i).scores[s]);
            sort_descending(scores);
            const int32_t last_place = static_cast<int32_t>(scores.size()) + 1;
            for (int t = first(k); t <= last(k); ++t) {
                const int32_t score = student(t).scores[s];
                student(t).subject_class_rank[s] = score == NO_SCORE ? last_place : competition_rank(scores, score);
            }
        }

    for (int k = 1; k <= store.class_count; ++k) {
        Kumi_data& c = klass(k);
        auto fill_in_file_order = [&](int32_t* list) {
            for (int u = 1; u <= c.size; ++u) list[u] = first(k) + u - 1;
        };
        fill_in_file_order(c.by_average);
        exchange_sort<double>(c.by_average, c.size, true, [&](int32_t a) { return student(a).average; });
        move_excluded_last(c.by_average, c.size, [&](int32_t a) { return student(a).average == EXCLUDED_AVERAGE; });

        fill_in_file_order(c.by_cohort_rank);
        exchange_sort<int32_t>(c.by_cohort_rank, c.size, false, [&](int32_t a) { return student(a).cohort_rank; });

        fill_in_file_order(c.by_class_rank);
        exchange_sort<int32_t>(c.by_class_rank, c.size, false, [&](int32_t a) { return student(a).class_rank; });

        for (int s = 0; s < subjects; ++s) {
            int32_t* list = c.by_subject[s];
            fill_in_file_order(list);
            exchange_sort<int32_t>(list, c.size, true, [&](int32_t a) { return student(a).scores[s]; });
            move_excluded_last(list, c.size, [&](int32_t a) { return student(a).scores[s] == NO_SCORE; });
        }
    }
}

}  // namespace kotena
