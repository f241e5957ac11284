#include "data/score_store.h"

#include <cassert>
#include <cstring>

#include "platform/cp932.h"
#include "platform/memory_pages.h"

namespace kotena {

std::unique_ptr<Score_store> allocate_store() {
    // Not value-initialised: zeroing would fault its pages in one at a time
    // before they are provided, and the reset below sets every record.
    std::unique_ptr<Score_store> store(new Score_store);
    provide_pages(store.get(), sizeof(Score_store));
    store->settings = Run_settings{};
    reset_tallies(*store);
    return store;
}

void reset_tallies(Score_store& store) {
    store.class_count = 0;
    store.student_count = 0;
    store.max_class_size = 0;
    store.examinee_count = 0;
    store.subject_count = 0;
    store.class_base = 0;
    store.class_first.fill(0);
    store.class_last.fill(0);
    store.cohort_average = 0.0;
    store.cohort_std_dev = 0.0;
    // Each table cleared at once, which is quicker than record by record,
    // then the few values that do not start at zero.
    std::memset(store.students.data(), 0, sizeof store.students);
    std::memset(store.subjects.data(), 0, sizeof store.subjects);
    std::memset(store.classes.data(), 0, sizeof store.classes);
    for (Kojin_data& s : store.students) s.status = 1;
    for (Kamoku_data& s : store.subjects) {
        s.weight = 1;
        s.full_marks = 100;
    }
}

void copy_cut(char* dest, size_t capacity, const char* src, size_t length) {
    assert(capacity >= 1);
    const size_t limit = capacity - 1;
    size_t i = 0;
    while (i < length) {
        const size_t step = (is_cp932_lead(static_cast<unsigned char>(src[i])) && i + 1 < length) ? 2 : 1;
        if (i + step > limit) break;
        i += step;
    }
    assert(i <= limit);
    std::memcpy(dest, src, i);
    dest[i] = '\0';
}

}  // namespace kotena
