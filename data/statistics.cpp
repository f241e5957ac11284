#include <cmath>
#include <vector>

#include "data/statistics.h"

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

// The rounded population deviation of each subject's real scores among the
// students first..last, NO_DATA_AVERAGE for a subject without one. The
// subjects are summed side by side, each still in student order as
// population_std_dev adds them: a missing score adds 0.0 (a product with
// 0.0, as a real one's is with 1.0, so the loops need no branch), which
// leaves a sum as it is, so every bit of the result is the same.
void subject_deviations(const Score_store& store, int first, int last, double* deviations) {
    const int subjects = store.subject_count;
    double sum[MAX_SUBJECTS] = {};
    int count[MAX_SUBJECTS] = {};
    for (int i = first; i <= last; ++i) {
        const int32_t* scores = store.students[static_cast<size_t>(i)].scores;
        for (int s = 0; s < subjects; ++s) {
            const int32_t real = scores[s] != NO_SCORE;
            sum[s] += static_cast<double>(scores[s] * real);
            count[s] += real;
        }
    }
    double mean[MAX_SUBJECTS];
    for (int s = 0; s < subjects; ++s) mean[s] = count[s] == 0 ? 0.0 : sum[s] / count[s];
    double squares[MAX_SUBJECTS] = {};
    for (int i = first; i <= last; ++i) {
        const int32_t* scores = store.students[static_cast<size_t>(i)].scores;
        for (int s = 0; s < subjects; ++s) {
            // Named, the factor is a select and the loop is vectorised.
            const double real = scores[s] != NO_SCORE;
            const double difference = static_cast<double>(scores[s]) - mean[s];
            squares[s] += difference * difference * real;
        }
    }
    for (int s = 0; s < subjects; ++s)
        deviations[s] = count[s] == 0 ? NO_DATA_AVERAGE : round2(std::sqrt(squares[s] / count[s]));
}

}  // namespace

void compute_statistics(Score_store& store) {
    const int n = store.student_count;
    auto student = [&](int i) -> const Kojin_data& { return store.students[static_cast<size_t>(i)]; };

    // A student's scores and the subjects' per-student arrays hold the same values.
    double deviations[MAX_SUBJECTS];
    subject_deviations(store, 1, n, deviations);
    for (int s = 0; s < store.subject_count; ++s) store.subjects[static_cast<size_t>(s)].std_dev = deviations[s];

    for (int k = 1; k <= store.class_count; ++k) {
        Kumi_data& c = store.classes[static_cast<size_t>(k)];
        // A sound file keeps each class's students together, so its range
        // holds exactly the students whose class_no is k.
        subject_deviations(store, store.class_first[static_cast<size_t>(k)], store.class_last[static_cast<size_t>(k)],
                           deviations);
        for (int s = 0; s < store.subject_count; ++s)
            c.subject_std_dev[s] = c.subject_taken[s] == 1 ? deviations[s] : NO_DATA_AVERAGE;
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
