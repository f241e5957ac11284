/*
 * Writes the tallies and records of a store to a stream as text, in the order totals, subjects,
 * classes, students. It only reads the store, so ranks and deviations show whatever the
 * computations left there, and they must have run first. Names are converted from CP932 to UTF-8
 * on the way out, while sentinel values such as 999 or 2000 are printed as plain numbers.
 */
#include "data/store_dump.h"

#include "platform/cp932.h"

namespace kotena {

namespace {

// Position 0 is skipped because the ordered lists are 1-based; a size of 0 leaves just the title,
// and size must not exceed MAX_CLASS_SIZE.
void list(std::ostream& out, const char* title, const int32_t* positions, int size) {
    out << "  " << title << ":";
    for (int u = 1; u <= size; ++u) out << ' ' << positions[u];
    out << '\n';
}

}  // namespace

void dump_store(const Score_store& store, std::ostream& out) {
    out << "students " << store.student_count << ", subjects " << store.subject_count << ", classes "
        << store.class_count << ", class_base " << store.class_base << ", examinees " << store.examinee_count
        << ", max_class_size " << store.max_class_size << '\n';
    out << "cohort average " << store.cohort_average << ", cohort std_dev " << store.cohort_std_dev << '\n';
    out << "\n[subjects]\n";
    // Needs subject_count <= MAX_SUBJECTS: the per-class and per-student arrays indexed by s below
    // have no spare entry.
    for (int s = 0; s < store.subject_count; ++s) {
        const Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
        out << s << ' ' << cp932_to_utf8(subject.name) << ": full " << subject.full_marks << ", weight "
            << subject.weight << ", takers " << subject.taker_count << ", sum " << subject.score_sum << ", average "
            << subject.average << ", std_dev " << subject.std_dev << '\n';
    }
    out << "\n[classes]\n";
    for (int k = 1; k <= store.class_count; ++k) {
        const Kumi_data& c = store.classes[static_cast<size_t>(k)];
        // The sum is 64-bit like class_base; with a base of 10, class 2 shows as file 12.
        out << "class " << k << " (file " << store.class_base + k << "): students "
            << store.class_first[static_cast<size_t>(k)] << ".." << store.class_last[static_cast<size_t>(k)]
            << ", size " << c.size << ", present " << c.present_count << ", average " << c.average << ", std_dev "
            << c.std_dev << '\n';
        out << "  per subject (takers/average/std_dev):";
        for (int s = 0; s < store.subject_count; ++s)
            out << ' ' << c.takers[s] << '/' << c.subject_average[s] << '/' << c.subject_std_dev[s];
        out << '\n';
        list(out, "by_average", c.by_average, c.size);
        list(out, "by_cohort_rank", c.by_cohort_rank, c.size);
        list(out, "by_class_rank", c.by_class_rank, c.size);
        for (int s = 0; s < store.subject_count; ++s) {
            const std::string title = "by_subject " + std::to_string(s);
            list(out, title.c_str(), c.by_subject[s], c.size);
        }
    }
    out << "\n[students]\n";
    for (int i = 1; i <= store.student_count; ++i) {
        const Kojin_data& st = store.students[static_cast<size_t>(i)];
        out << i << ": class " << st.class_no << ", number " << st.number << ", " << cp932_to_utf8(st.name)
            << ", status " << st.status << ", average " << st.average << ", kept " << st.average_kept << ", class rank "
            << st.class_rank << ", cohort rank " << st.cohort_rank << ", scores";
        // Each entry is score[cohort rank/class rank], so 80[3/1] is 80 points, third in the
        // cohort and first in the class. A score of 999 covers both absent and not elected, since
        // absent_mask is not printed.
        for (int s = 0; s < store.subject_count; ++s)
            out << ' ' << st.scores[s] << '[' << st.subject_cohort_rank[s] << '/' << st.subject_class_rank[s] << ']';
        out << '\n';
    }
}

}  // namespace kotena
