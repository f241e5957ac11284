#include "data/averages_and_ranks.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/rounding.h"

namespace kotena {

namespace {

// The positions 0..50 of an ordered list as the bits of one word.
using Positions = uint64_t;

static_assert(MAX_CLASS_SIZE < 64, "a class's positions fit one word");

Positions bit(int p) {
    assert(p >= 0 && p < 64);
    return Positions{1} << p;
}
int lowest(Positions m) {
    assert(m != 0);
    return __builtin_ctzll(m);
}
int highest(Positions m) {
    assert(m != 0);
    return 63 - __builtin_clzll(m);
}

// Sort keys of the ordered lists run from 0 to KEY_COUNT - 1; a greater key
// comes first.
constexpr int KEY_COUNT = 1024;

// The entries of one list grouped by key: which positions hold each key, and
// which keys occur. Every sort leaves it empty again, so it is cleared once.
struct Key_groups {
    std::array<Positions, KEY_COUNT> positions{};
    std::array<uint64_t, KEY_COUNT / 64> present{};
    std::array<uint64_t, KEY_COUNT / 64> present_too{};  // see ordered_list
};

// Moves every entry whose key is the excluded value behind the others: for
// each position u holding one, swap it with the first later entry that does
// not. Positions u..sound-1 only ever hold excluded entries, so the search
// for that later entry goes on from where the last one ended.
template <typename Excluded>
void move_excluded_last(int32_t* list, int n, Excluded excluded) {
    int sound = 1;
    for (int u = 1; u <= n; ++u) {
        if (!excluded(list[u])) continue;
        sound = std::max(sound, u + 1);
        while (sound <= n && excluded(list[sound])) ++sound;
        if (sound > n) return;  // no sound entry left to move forward
        std::swap(list[u], list[sound]);
    }
}

constexpr int NO_EXCLUDED_KEY = -1;

// Writes the students of one key, given by their positions, to queue[0..)
// and returns how many they are: each joins the queue at the back, which
// then turns by one for every position of a greater key met before the
// next of them (see ordered_list).
int queue_group(int32_t* queue, Positions group, Positions greater, int32_t first) {
    queue[0] = first + lowest(group);
    int size = 1;
    for (Positions rest = group & (group - 1); rest != 0;) {
        const int p = lowest(rest);
        rest &= rest - 1;
        queue[size++] = first + p;
        const Positions up_to_next = rest == 0 ? ~Positions{0} : bit(lowest(rest)) - 1;
        const int met = __builtin_popcountll(greater & up_to_next & ~(bit(p) - 1));
        if (size == 2) {
            if (met % 2 != 0) std::swap(queue[0], queue[1]);
        } else if (met % size != 0) {
            std::rotate(queue, queue + met % size, queue + size);
        }
    }
    return size;
}

// One ordered list of a class: list[1..n] receives the students first ..
// first + n - 1 (the file order) in the order the exchange sort by
// descending key gives: for u from 1 to n, for v from u to n, swap when the
// key at v is greater than the key at u. Then, unless excluded_key is
// NO_EXCLUDED_KEY, the entries of that key move behind the others as
// move_excluded_last moves them. ranked(student, rank) is called for every
// entry with its competition rank among the entries not excluded (those
// have one more than their count). The reports show the order of equal keys
// these procedures leave, so the result is exactly theirs; it is found here
// without their quadratic passes.
//
// Why it is the exchange sort's order: each pass carries an entry forward
// and swaps it with every later entry of a greater key than the one it
// carries. Follow the entries of one key K through the passes that place the
// greater keys: walking the list from the front, each position that held a
// greater key takes the first of the K entries met before it, which lands
// there, behind the others. So the K entries end up in the order of a queue
// that each K entry joins at the back where it stands and that each greater
// position met turns by one.
//
// And the move: the excluded key is the greatest of a sound store, so its x
// entries lead the sorted list in file order; position u then always finds
// the first sound entry x places on, so the sound entries close up in order
// and the excluded ones end up turned by (number of sound entries) mod x.
//
// ordered_lists_test checks the results against the literal procedures.
template <typename Key_of, typename Ranked>
void ordered_list(int32_t* list, int32_t first, int n, Key_of key_of, int excluded_key, Key_groups& groups,
                  Ranked ranked) {
    assert(n >= 0 && n <= MAX_CLASS_SIZE);
    assert(excluded_key == NO_EXCLUDED_KEY || (excluded_key >= 0 && excluded_key < KEY_COUNT));
    auto key_at = [&](int32_t a) {
        // Keys outside the table cannot come from a sound store; they stay in bounds.
        return std::clamp(static_cast<int>(key_of(a)), 0, KEY_COUNT - 1);
    };
    const auto mark = [&](int p, int key, std::array<uint64_t, KEY_COUNT / 64>& present) {
        groups.positions[static_cast<size_t>(key)] |= bit(p);
        present[static_cast<size_t>(key / 64)] |= bit(key % 64);
    };
    // Two entries at a time, their keys marked as present in two tables, so
    // that marking one need not wait for the other.
    int p = 0;
    for (; p + 1 < n; p += 2) {
        const int key = key_at(first + p), next_key = key_at(first + p + 1);
        mark(p, key, groups.present);
        mark(p + 1, next_key, groups.present_too);
    }
    if (p < n) mark(p, key_at(first + p), groups.present);
    for (size_t w = 0; w < groups.present.size(); ++w) groups.present[w] |= std::exchange(groups.present_too[w], 0);
    int excluded = 0;
    bool excluded_lead = true;
    Positions leading = 0;  // the excluded entries, when they lead
    if (excluded_key != NO_EXCLUDED_KEY) {
        const auto word = static_cast<size_t>(excluded_key / 64);
        Positions& group = groups.positions[static_cast<size_t>(excluded_key)];
        excluded = __builtin_popcountll(group);
        for (size_t w = word + 1; w < groups.present.size(); ++w) excluded_lead &= groups.present[w] == 0;
        excluded_lead &= (groups.present[word] >> (excluded_key % 64)) <= 1;
        if (excluded_lead) {
            leading = group;
            group = 0;
            groups.present[word] &= ~bit(excluded_key % 64);
        }
    }
    Positions greater = leading;  // positions of the keys placed so far
    int placed = 0;
    int sound_placed = 0;
    for (int word = KEY_COUNT / 64 - 1; word >= 0; --word) {
        for (uint64_t keys = groups.present[static_cast<size_t>(word)]; keys != 0; keys ^= bit(highest(keys))) {
            const int key = word * 64 + highest(keys);
            const Positions group = std::exchange(groups.positions[static_cast<size_t>(key)], 0);
            // The excluded key gets here only when it does not lead.
            if ((group & (group - 1)) == 0 && key != excluded_key) {
                // Most keys stand once.
                const int32_t a = first + lowest(group);
                list[++placed] = a;
                ranked(a, ++sound_placed);
            } else {
                int32_t* queue = list + placed + 1;
                assert(placed + __builtin_popcountll(group) <= n);
                const int size = queue_group(queue, group, greater, first);
                const bool is_excluded = key == excluded_key;
                const int32_t rank = is_excluded ? n - excluded + 1 : sound_placed + 1;
                for (int u = 0; u < size; ++u) ranked(queue[u], rank);
                if (!is_excluded) sound_placed += size;
                placed += size;
            }
            greater |= group;
        }
        groups.present[static_cast<size_t>(word)] = 0;
    }
    if (!excluded_lead) {
        assert(placed == n);
        // Only a key outside the table can come before the excluded one.
        move_excluded_last(list, n, [&](int32_t a) { return key_at(a) == excluded_key; });
        return;
    }
    // The leading excluded entries close the list, turned as the move turns them.
    assert(placed + excluded == n);
    const int turns = excluded == 0 ? 0 : placed % excluded;
    int32_t* tail = list + placed + 1;
    int j = excluded - turns;
    for (Positions rest = leading; rest != 0; rest &= rest - 1) {
        if (j == excluded) j = 0;
        tail[j] = first + lowest(rest);
        ranked(tail[j++], placed + 1);
    }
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

    // A clean load stays within the tables.
    assert(n >= 0 && n <= MAX_STUDENTS && subjects >= 0 && subjects <= MAX_SUBJECTS);
    assert(store.class_count >= 0 && store.class_count <= MAX_CLASSES);
    for (int k = 1; k <= store.class_count; ++k) assert(first(k) >= 1 && last(k) <= n);

    // Subject averages over the cohort.
    for (int s = 0; s < subjects; ++s) {
        Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
        int32_t sum = 0, takers = 0;
        for (int i = 1; i <= n; ++i) {
            const int32_t score = subject.scores_by_student[i];
            if (score == NO_SCORE) continue;
            sum += score;
            ++takers;
        }
        subject.score_sum = sum;
        subject.taker_count = takers;
        subject.average = average_of(subject.score_sum, subject.taker_count);
    }

    // Weighted averages: a percentage of the weighted full marks counted in
    // whole hundreds.
    int32_t weights[MAX_SUBJECTS], full_marks[MAX_SUBJECTS];
    for (int s = 0; s < subjects; ++s) {
        weights[s] = store.subjects[static_cast<size_t>(s)].weight;
        full_marks[s] = store.subjects[static_cast<size_t>(s)].full_marks;
    }
    for (int i = 1; i <= n; ++i) {
        Kojin_data& st = student(i);
        int32_t weighted_sum = 0, weighted_full = 0;
        for (int s = 0; s < subjects; ++s) {
            weighted_sum += st.taking[s] * weights[s] * st.scores[s];
            weighted_full += st.taking[s] * weights[s] * full_marks[s];
        }
        st.weighted_sum += weighted_sum;
        st.weighted_full += weighted_full;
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
            int32_t sum = 0, takers = 0;
            for (int i = first(k); i <= last(k); ++i) {
                const int32_t score = subject.scores_by_student[i];
                if (score == NO_SCORE) continue;
                sum += score;
                ++takers;
            }
            c.score_sum[s] += sum;
            c.takers[s] += takers;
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

    // Subject ranks in the cohort. Real scores of a sound file lie in
    // 0..full marks, so the count of greater scores comes from a histogram
    // per subject.
    std::array<int32_t, NOT_TAKEN> above;  // real scores above each score
    for (int s = 0; s < subjects; ++s) {
        Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
        const int32_t* scores = subject.scores_by_student;
        const int top = std::clamp(full_marks[s], 0, NOT_TAKEN - 1);
        std::fill_n(above.begin(), top + 1, 0);
        int32_t takers = 0;
        for (int i = 1; i <= n; ++i)
            if (scores[i] >= 0 && scores[i] <= top) {
                ++above[static_cast<size_t>(scores[i])];
                ++takers;
            }
        for (int v = top, count = 0; v >= 0; --v) {
            const int32_t here = above[static_cast<size_t>(v)];
            above[static_cast<size_t>(v)] = count;
            count += here;
        }
        for (int i = 1; i <= n; ++i)
            subject.rank_by_student[i] =
                scores[i] >= 0 && scores[i] <= top ? above[static_cast<size_t>(scores[i])] + 1 : takers + 1;
    }
    for (int i = 1; i <= n; ++i)
        for (int s = 0; s < subjects; ++s)
            student(i).subject_cohort_rank[s] = store.subjects[static_cast<size_t>(s)].rank_by_student[i];

    // Cohort and class ranks: in descending order of averages, each student's
    // rank is 1 + the number of students before the first equal average, in
    // the cohort and in the class.
    std::vector<std::pair<double, int>> ranked;
    ranked.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i)
        if (student(i).status == 0) ranked.emplace_back(student(i).average, i);
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::array<int8_t, MAX_STUDENTS + 2> class_of{};
    for (int k = 1; k <= store.class_count; ++k)
        for (int i = first(k); i <= last(k); ++i) class_of[static_cast<size_t>(i)] = static_cast<int8_t>(k);
    struct Class_count {
        int32_t before = 0;  // ranked so far
        int32_t last_rank = 0;
        double last_average = 0.0;
    };
    std::array<Class_count, MAX_CLASSES + 1> in_class{};
    for (size_t p = 0, start = 0; p < ranked.size(); ++p) {
        const auto [average, i] = ranked[p];
        if (average != ranked[start].first) start = p;
        student(i).cohort_rank = static_cast<int32_t>(start) + 1;
        const int k = class_of[static_cast<size_t>(i)];
        if (k == 0) continue;  // outside every class range
        Class_count& c = in_class[static_cast<size_t>(k)];
        if (c.before == 0 || average != c.last_average) c.last_rank = c.before + 1;
        ++c.before;
        c.last_average = average;
        student(i).class_rank = c.last_rank;
    }

    for (int i = 1; i <= n; ++i)
        if (student(i).status == 1 || student(i).status == 2) {
            student(i).class_rank = UNRANKED;
            student(i).cohort_rank = UNRANKED;
        }

    // The ordered lists, and the subject ranks in the class read off the
    // subject lists. Ranks give the sort keys of the lists by average and by
    // rank: in a class, the class ranks order the averages exactly as the
    // doubles do (equal averages share a rank, every excluded student has
    // UNRANKED), and the cohort ranks order them alike.
    Key_groups groups;
    constexpr int last_key = KEY_COUNT - 1;
    const auto no_ranks = [](int32_t, int32_t) {};
    for (int k = 1; k <= store.class_count; ++k) {
        Kumi_data& c = klass(k);
        ordered_list(
            c.by_average, first(k), c.size,
            [&](int32_t a) {
                const int32_t rank = student(a).class_rank;
                return rank == UNRANKED ? last_key : last_key - rank;
            },
            last_key, groups, no_ranks);
        ordered_list(
            c.by_cohort_rank, first(k), c.size, [&](int32_t a) { return last_key - student(a).cohort_rank; },
            NO_EXCLUDED_KEY, groups, no_ranks);
        // The sort compares keys only, and the class ranks compare as the
        // cohort ranks do, so it leaves both lists alike.
        std::copy(c.by_cohort_rank + 1, c.by_cohort_rank + 1 + c.size, c.by_class_rank + 1);
        for (int s = 0; s < subjects; ++s) {
            const int32_t* scores = store.subjects[static_cast<size_t>(s)].scores_by_student;
            ordered_list(
                c.by_subject[s], first(k), c.size, [&](int32_t a) { return scores[a]; }, NO_SCORE, groups,
                [&](int32_t a, int32_t rank) { student(a).subject_class_rank[s] = rank; });
        }
    }
}

}  // namespace kotena
