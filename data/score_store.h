// The one store of a processing run: students, subjects, classes, tallies and
// run settings. Fixed capacities, several tables 1-based; texts are NUL-terminated
// CP932 bytes. The passes fill it, the computations complete it, writers read it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kotena {

constexpr int32_t NOT_TAKEN = 888;  // score file only
constexpr int32_t NO_SCORE = 999;
constexpr int32_t UNRANKED = 999;
constexpr double EXCLUDED_AVERAGE = 999.0;
constexpr double NO_DATA_AVERAGE = 2000.0;

constexpr int MAX_STUDENTS = 600;
constexpr int MAX_SUBJECTS = 25;
constexpr int MAX_CLASSES = 13;
constexpr int MAX_CLASS_SIZE = 51;

constexpr int SUBJECT_NAME_BYTES = 6;
constexpr int STUDENT_NAME_BYTES = 27;
constexpr int EXAM_NAME_BYTES = 29;
constexpr int GRADE_LABEL_BYTES = 9;

struct Kojin_data {
    int32_t class_no;
    int32_t number;
    char name[STUDENT_NAME_BYTES + 1];
    int32_t class_rank;
    int32_t cohort_rank;
    int32_t scores[MAX_SUBJECTS];
    int32_t subject_cohort_rank[MAX_SUBJECTS];
    int32_t subject_class_rank[MAX_SUBJECTS];
    int32_t weighted_sum;
    int32_t weighted_full;
    int32_t taking[MAX_SUBJECTS];
    double average;
    double average_kept;
    int32_t status;
    // Bit s set when the file value of subject s was 999 (absent from the
    // exam) rather than 888 (not elected): both are stored as NO_SCORE, and
    // only a report card tells them apart.
    int32_t absent_mask;
};

struct Kamoku_data {
    char name[SUBJECT_NAME_BYTES + 2];
    int32_t scores_by_student[MAX_STUDENTS + 1];  // position 0 unused
    int32_t rank_by_student[MAX_STUDENTS + 1];    // position 0 unused
    int32_t taker_count;
    int32_t score_sum;
    double average;
    int32_t weight;
    int32_t full_marks;
    double std_dev;
};

struct Kumi_data {
    int32_t class_no;
    int32_t size;
    int32_t present_count;
    int32_t takers[MAX_SUBJECTS];
    double average;
    int32_t score_sum[MAX_SUBJECTS];
    double subject_average[MAX_SUBJECTS];
    int32_t subject_taken[MAX_SUBJECTS];
    // Ordered lists use positions 1..size.
    int32_t by_average[MAX_CLASS_SIZE + 1];
    int32_t by_cohort_rank[MAX_CLASS_SIZE + 1];
    int32_t by_class_rank[MAX_CLASS_SIZE + 1];
    int32_t by_subject[MAX_SUBJECTS][MAX_CLASS_SIZE + 1];
    double subject_std_dev[MAX_SUBJECTS];
    double std_dev;
};

struct Run_settings {
    char exam_name[EXAM_NAME_BYTES + 1];
    char grade_label[GRADE_LABEL_BYTES + 1];
    int32_t subjects_per_page = 15;
    int32_t classes_per_page = 7;
};

struct Score_store {
    std::array<Kojin_data, MAX_STUDENTS + 2> students;   // 0 is the sentinel
    std::array<Kamoku_data, MAX_SUBJECTS + 1> subjects;  // 25 holds a 26th name at most
    std::array<Kumi_data, MAX_CLASSES + 2> classes;      // k = 1..class_count

    int32_t student_count;
    int32_t subject_count;
    int32_t class_count;
    // 64 bits: the first class number may be the lowest 32-bit value.
    int64_t class_base;
    std::array<int32_t, MAX_CLASSES + 1> class_first;  // k = 1..13
    std::array<int32_t, MAX_CLASSES + 1> class_last;   // k = 1..13
    int32_t examinee_count;
    int32_t max_class_size;
    double cohort_average;
    double cohort_std_dev;

    Run_settings settings;
};

// A fresh store with every record in its initial state and zero tallies.
// The store is large (about half a megabyte), so it lives on the heap.
std::unique_ptr<Score_store> allocate_store();

// Zeroes the tallies and class ranges and returns every record to its
// initial state; the run settings are kept.
void reset_tallies(Score_store& store);

// Copies text into a fixed NUL-terminated field of `capacity` bytes (NUL
// included), cutting at capacity - 1 bytes but never inside a double-byte
// character: a lead byte whose trail byte would be cut off is dropped too.
void copy_cut(char* dest, size_t capacity, const char* src, size_t length);

inline void copy_cut(char* dest, size_t capacity, const std::string& src) {
    copy_cut(dest, capacity, src.data(), src.size());
}

}  // namespace kotena
