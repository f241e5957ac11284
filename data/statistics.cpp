#include "data/statistics.h"

#include <array>
#include <cassert>
#include <cmath>
#include <vector>

#include "data/rounding.h"

namespace kotena {

double population_std_dev(const double* values, int n) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += values[i];
    const double mean = sum / n;
    double squares = 0.0;
    for (int i = 0; i < n; ++i) squares += (values[i] - mean) * (values[i] - mean);
    return std::sqrt(squares / n);
}

namespace {

double rounded_deviation(const std::vector<double>& values) {
    return values.empty() ? NO_DATA_AVERAGE
                          : round2(population_std_dev(values.data(), static_cast<int>(values.size())));
}

// The sums behind each subject's deviation among some students. The
// subjects are summed side by side, each still in student order as
// population_std_dev adds them: a missing score adds 0.0 (a product with
// 0.0, as a real one's is with 1.0, so the loops need no branch), which
// leaves a sum as it is, so every bit of the result is the same.
struct Subject_sums {
    double sum[MAX_SUBJECTS] = {};
    int count[MAX_SUBJECTS] = {};
    double mean[MAX_SUBJECTS] = {};
    double squares[MAX_SUBJECTS] = {};
};

void add_scores(const Score_store& store, int first, int last, Subject_sums& sums) {
    for (int i = first; i <= last; ++i) {
        const int32_t* scores = store.students[static_cast<size_t>(i)].scores;
        for (int s = 0; s < store.subject_count; ++s) {
            const int32_t real = scores[s] != NO_SCORE;
            sums.sum[s] += static_cast<double>(scores[s] * real);
            sums.count[s] += real;
        }
    }
}

void take_means(int subjects, Subject_sums& sums) {
    for (int s = 0; s < subjects; ++s) sums.mean[s] = sums.count[s] == 0 ? 0.0 : sums.sum[s] / sums.count[s];
}

// The squares of the students first..last about the means of two sums at
// once, each into its own.
void add_squares(const Score_store& store, int first, int last, Subject_sums& one, Subject_sums& other) {
    for (int i = first; i <= last; ++i) {
        const int32_t* scores = store.students[static_cast<size_t>(i)].scores;
        for (int s = 0; s < store.subject_count; ++s) {
            // Named, the factor is a select and the loop is vectorised.
            const double real = scores[s] != NO_SCORE;
            const double from_one = static_cast<double>(scores[s]) - one.mean[s];
            const double from_other = static_cast<double>(scores[s]) - other.mean[s];
            one.squares[s] += from_one * from_one * real;
            other.squares[s] += from_other * from_other * real;
        }
    }
}

// The rounded population deviation, NO_DATA_AVERAGE for a subject without one.
double deviation(const Subject_sums& sums, int s) {
    return sums.count[s] == 0 ? NO_DATA_AVERAGE : round2(std::sqrt(sums.squares[s] / sums.count[s]));
}

}  // namespace

void compute_statistics(Score_store& store) {
    const int n = store.student_count;
    auto student = [&](int i) -> const Kojin_data& { return store.students[static_cast<size_t>(i)]; };

    // The subjects' deviations in the cohort and in each class. A student's
    // scores and the subjects' per-student arrays hold the same values.
    const int subjects = store.subject_count;
    const auto first = [&](int k) { return store.class_first[static_cast<size_t>(k)]; };
    const auto last = [&](int k) { return store.class_last[static_cast<size_t>(k)]; };
    // The sums hold every subject and class a clean load makes.
    assert(n >= 0 && n <= MAX_STUDENTS && subjects >= 0 && subjects <= MAX_SUBJECTS);
    assert(store.class_count >= 0 && store.class_count <= MAX_CLASSES);
    for (int k = 1; k <= store.class_count; ++k) assert(first(k) >= 1 && last(k) <= n);
    // The classes of a sound store cover the students 1..n one after the
    // other: then the cohort's sums come with theirs. The scores are whole
    // numbers far below 2^53, so their sums are exact in any order.
    bool classes_cover = store.class_count >= 1 && first(1) == 1 && last(store.class_count) == n;
    for (int k = 1; k <= store.class_count; ++k)
        classes_cover &= last(k) >= first(k) - 1 && (k == store.class_count || first(k + 1) == last(k) + 1);
    Subject_sums cohort;
    std::array<Subject_sums, MAX_CLASSES + 1> in_class;
    for (int k = 1; k <= store.class_count; ++k) add_scores(store, first(k), last(k), in_class[static_cast<size_t>(k)]);
    if (classes_cover) {
        for (int k = 1; k <= store.class_count; ++k)
            for (int s = 0; s < subjects; ++s) {
                cohort.sum[s] += in_class[static_cast<size_t>(k)].sum[s];
                cohort.count[s] += in_class[static_cast<size_t>(k)].count[s];
            }
    } else {
        add_scores(store, 1, n, cohort);
    }
    take_means(subjects, cohort);
    for (Subject_sums& sums : in_class) take_means(subjects, sums);
    if (classes_cover) {
        for (int k = 1; k <= store.class_count; ++k)
            add_squares(store, first(k), last(k), in_class[static_cast<size_t>(k)], cohort);
    } else {
        Subject_sums unused;
        add_squares(store, 1, n, cohort, unused);
        for (int k = 1; k <= store.class_count; ++k)
            add_squares(store, first(k), last(k), in_class[static_cast<size_t>(k)], unused);
    }
    for (int s = 0; s < subjects; ++s) store.subjects[static_cast<size_t>(s)].std_dev = deviation(cohort, s);
    for (int k = 1; k <= store.class_count; ++k) {
        Kumi_data& c = store.classes[static_cast<size_t>(k)];
        // A sound file keeps each class's students together, so its range
        // holds exactly the students whose class_no is k.
        for (int s = 0; s < subjects; ++s)
            c.subject_std_dev[s] =
                c.subject_taken[s] == 1 ? deviation(in_class[static_cast<size_t>(k)], s) : NO_DATA_AVERAGE;
    }

    std::vector<double> values;
    values.reserve(static_cast<size_t>(n));
    double sum = 0.0;
    for (int i = 1; i <= n; ++i)
        if (student(i).status == 0) {
            values.push_back(student(i).average);
            sum += student(i).average;
        }
    store.cohort_average = values.empty() ? NO_DATA_AVERAGE : round2(sum / static_cast<double>(values.size()));
    store.cohort_std_dev = rounded_deviation(values);

    for (int k = 1; k <= store.class_count; ++k) {
        values.clear();
        for (int i = store.class_first[static_cast<size_t>(k)]; i <= store.class_last[static_cast<size_t>(k)]; ++i)
            if (student(i).status == 0) values.push_back(student(i).average);
        store.classes[static_cast<size_t>(k)].std_dev = rounded_deviation(values);
    }
}

}  // namespace kotena
