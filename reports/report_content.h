// What the three formats of a report share: how classes and subjects are cut
// into pages, which student stands on which line, and the cohort-mode words.
// The writers of each format decide only how these are written.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "data/score_store.h"
#include "reports/reports.h"

namespace kotena {

// A page of classes (k = first..last, 1-based) or of subjects (s = first..last,
// 0-based). A full page holds exactly the per-page count; a remainder page
// holds what is left over.
struct Page {
    int first;
    int last;
    int number;  // 1, 2, ...
    bool full;
};

struct Paging {
    std::vector<Page> pages;  // full pages first, then the remainder page
    bool numbered;            // titles carry page numbers: more than one page
};

// Classes 1..class_count by classes_per_page.
Paging class_pages(const Score_store& store);
// Subjects 0..subject_count-1 by subjects_per_page.
Paging subject_pages(const Score_store& store);

enum class Cohort_table { attendance, ranking, posting };

// The student index on line r (1-based) of class k in a cohort-list table,
// or 0 when r is beyond the class size (an empty slot).
int cohort_list_student(const Score_store& store, Cohort_table table, int k, int r);

enum class Standing {
    ranked,       // class_rank is not 999
    some_absent,  // unranked, status 1: a kept average exists
    no_score,     // unranked, status 2
};

Standing standing_of(const Kojin_data& student);

// The student on line r (1-based) of the class tally of class k: the class's
// students in attendance order (the order of the score file); 0 beyond the
// class size.
int tally_student(const Score_store& store, int k, int r);

// The students on line u (1-based) of the individual sheet of class k. Each
// column takes its student from its own ordered list, so the columns of one
// line generally belong to different students. 0 beyond the class size.
struct Sheet_line {
    int by_class_rank;   // the rank columns (順 and 組順)
    int by_average;      // the average column
    int by_cohort_rank;  // the cohort rank column (年順 or 類順)
};
Sheet_line sheet_line(const Score_store& store, int k, int u);
// The student in the column of subject s on line u of the sheet of class k.
int sheet_subject_student(const Score_store& store, int k, int s, int u);

// The four summary lines under the class tally and the individual sheet, in
// the order they are written.
enum class Summary_line { class_average, cohort_average, class_deviation, cohort_deviation };
constexpr Summary_line summary_lines[] = {Summary_line::class_average, Summary_line::cohort_average,
                                          Summary_line::class_deviation, Summary_line::cohort_deviation};
// The value before the subject cells of a summary line of class k.
double summary_first_value(const Score_store& store, int k, Summary_line line);
// The value of subject s on a summary line of class k.
double summary_subject_value(const Score_store& store, int k, int s, Summary_line line);
// The class lines leave a subject cell blank when its value is missing; the
// cohort lines print whatever the store holds.
bool summary_blanks_missing(Summary_line line);

// A stored average or deviation of 1000 or more can only be NO_DATA_AVERAGE.
inline bool is_no_data(double value) { return value >= 1000.0; }

// A NUL-terminated text field of the store, never read past its capacity.
template <size_t N>
std::string_view stored_text(const char (&field)[N]) {
    return std::string_view(field, ::strnlen(field, N));
}

// The class label (full-width digits) of class k of the store.
std::string class_label_of(const Score_store& store, int k);

// "学年" / "類型"
const std::string& cohort_word(Cohort_mode mode);
// "年" / "類"
const std::string& cohort_char(Cohort_mode mode);
// "学　年" / "類　型" (an ideographic space between)
const std::string& cohort_word_spaced(Cohort_mode mode);

}  // namespace kotena
