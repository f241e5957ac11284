// What the three formats of a report share: how classes and subjects are cut
// into pages, which student stands on which line, and the cohort-mode words.
// The writers of each format decide only how these are written.
#pragma once

#include <algorithm>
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

// The columns of an individual sheet each run down their own order of the
// class, so one line generally shows several students.
enum class Sheet_order { class_rank, average, cohort_rank };

// The student index on line u (1-based) of class k's individual sheet in the
// column ordered by `order`, or by the scores of subject s; 0 when u is
// beyond the class size.
int sheet_student(const Score_store& store, int k, Sheet_order order, int u);
int sheet_subject_student(const Score_store& store, int k, int s, int u);

// An average or deviation of 1000.0 or more can only be the no-data marker.
inline bool is_no_data(double value) { return value >= 1000.0; }

// A NUL-terminated text of the store, never read past its capacity.
template <size_t N>
std::string_view field_text(const char (&field)[N]) {
    return {field, static_cast<size_t>(std::find(field, field + N, '\0') - field)};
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
