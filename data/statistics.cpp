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

}  // namespace

void compute_statistics(Score_store& store) {
    const int n = store.student_count;
    auto student = [&](int i) -> const Kojin_data& { return store.students[static_cast<size_t>(i)]; };
    std::vector<double> values;
    values.reserve(static_cast<size_t>(n));

    for (int s = 0; s < store.subject_count; ++s) {
        Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
        values.clear();
        for (int i = 1; i <= n; ++i)
            if (subject.scores_by_student[i] != NO_SCORE) values.push_back(subject.scores_by_student[i]);
        subject.std_dev = rounded_deviation(values);
    }

    for (int k = 1; k <= store.class_count; ++k) {
        Kumi_data& c = store.classes[static_cast<size_t>(k)];
        for (int s = 0; s < store.subject_count; ++s) {
            if (c.subject_taken[s] != 1) {
                c.subject_std_dev[s] = NO_DATA_AVERAGE;
                continue;
            }
            // A sound file keeps each class's students together, so its range
            // holds exactly the students whose class_no is k.
            values.clear();
            for (int i = store.class_first[static_cast<size_t>(k)]; i <= store.class_last[static_cast<size_t>(k)]; ++i)
                if (student(i).scores[s] != NO_SCORE) values.push_back(student(i).scores[s]);
            c.subject_std_dev[s] = rounded_deviation(values);
        }
    }

    values.clear();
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
