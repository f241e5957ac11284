#include "data/loading_pass.h"

#include <algorithm>

#include "data/score_file_reader.h"
#include "platform/cp932.h"

namespace kotena {

int load_score_file(Score_store& store, const Score_file& file, Error_log& log) {
    std::array<int64_t, MAX_CLASSES + 1> rows_in_class{};
    Line_reader reader(file.path, file.encoding);
    if (!reader.is_open()) return 1;

    // Every fault counts, whether or not the log could be written.
    const size_t entries_before = log.entries().size();
    store.class_count = 0;
    int64_t rows = 0;
    int64_t line_number = 0;
    bool first_row_seen = false;
    int64_t previous_k = 0;
    std::string_view line;

    while (reader.next(line)) {
        ++line_number;
        if (line_kind(line) != '$') continue;
        // Only a file saved again since the validation pass can get here.
        log_unencodable(reader, file, line_number, log);
        ++rows;
        // Rows past the capacity are counted for the limit fault, never stored.
        if (rows > MAX_STUDENTS) continue;
        const int i = static_cast<int>(rows);
        Kojin_data& student = store.students[static_cast<size_t>(i)];
        const Fields fields = split_fields(line);

        // Class number, normalised so the first row's class is 1. Rows must come
        // grouped by class, in ascending order without gaps: anything else would
        // corrupt the class ranges.
        int64_t k = 0;
        bool class_sound = false;
        if (fields.count > 1) {
            const int64_t v = fields.number(1);
            if (!first_row_seen) {
                store.class_base = v - 1;
                first_row_seen = true;
                previous_k = 1;  // the first row's k is 1 by construction
            }
            k = v - store.class_base;
            class_sound = k >= 1 && (k == previous_k || k == previous_k + 1);
            previous_k = k;
        }
        student.class_no = static_cast<int32_t>(std::clamp<int64_t>(k, INT32_MIN, INT32_MAX));
        if (!class_sound) log.log_error(file.log_name, line_number, SJ("行目の組番号が不適切である。"));
        // A row out of order still counts toward its class, so the class-count
        // and class-size faults report the file as they would without the check.
        if (fields.count > 1) {
            if (k >= 1 && k <= MAX_CLASSES) ++rows_in_class[static_cast<size_t>(k)];
            if (k > store.class_count) store.class_count = static_cast<int32_t>(std::min<int64_t>(k, MAX_CLASSES + 1));
        }

        if (fields.count > 2) student.number = fields.number(2);
        if (fields.count > 3) copy_cut(student.name, STUDENT_NAME_BYTES + 1, fields[3].data(), fields[3].size());

        int below_888 = 0;
        int absent = 0;
        const bool class_indexable = class_sound && k <= MAX_CLASSES;
        const int score_fields = std::max(fields.count - 4, 0);
        for (int s = 0; s < std::min(score_fields, MAX_SUBJECTS); ++s) {
            const Score_field field = read_score(fields[s + 4]);
            int32_t v = field.value;
            if (v < NOT_TAKEN) {
                ++below_888;
                student.taking[s] = 1;
                if (class_indexable) store.classes[static_cast<size_t>(k)].subject_taken[s] = 1;
            } else {
                student.taking[s] = 0;
            }
            if (v == NO_SCORE) {
                ++absent;
                student.absent_mask |= 1 << s;
            }
            const bool code = v == NOT_TAKEN || v == NO_SCORE;
            if (v == NOT_TAKEN) v = NO_SCORE;
            student.scores[s] = v;
            store.subjects[static_cast<size_t>(s)].scores_by_student[i] = v;
            // A mistyped score ("8O", "abc") would count as its leading digits
            // or 0. Fields past the subjects may hold remarks, read as before.
            const bool mistyped = s < store.subject_count && !field.plain;
            if (mistyped || (!code && (v < 0 || v > store.subjects[static_cast<size_t>(s)].full_marks)))
                log.log_error(file.log_name, line_number, SJ("行目の得点が不適切である。"));
        }
        // A short row would leave zeros that count as real scores.
        if (score_fields < store.subject_count) log.log_error(file.log_name, line_number, SJ("行目のデータ数が不正。"));
        student.status = below_888 == 0 ? 2 : (absent != 0 ? 1 : 0);
    }

    log_overlong_line(reader, file, line_number, log);

    // The validation pass counted the same rows; should the file have changed
    // in between, the ranges follow what was loaded.
    store.student_count = static_cast<int32_t>(std::min<int64_t>(rows, MAX_STUDENTS));
    if (rows > MAX_STUDENTS) log.log_error(SJ("生徒総数が上限"), MAX_STUDENTS, SJ("を超えている。"));
    if (store.class_count > MAX_CLASSES) log.log_error(SJ("組数が上限"), MAX_CLASSES, SJ("を超えている。"));
    for (int k = 1; k <= MAX_CLASSES; ++k)
        if (rows_in_class[static_cast<size_t>(k)] > MAX_CLASS_SIZE)
            log.log_error(SJ("生徒数が上限を超えている組（"), k + store.class_base, SJ("組）がある。"));

    store.students[0].class_no = 0;
    int slot = 1;
    for (int i = 1; i <= store.student_count && slot <= MAX_CLASSES; ++i)
        if (int64_t{store.students[static_cast<size_t>(i)].class_no} ==
            int64_t{store.students[static_cast<size_t>(i - 1)].class_no} + 1)
            store.class_first[static_cast<size_t>(slot++)] = i;
    const int last_class = std::min<int>(store.class_count, MAX_CLASSES);
    for (int k = 1; k < last_class; ++k)
        store.class_last[static_cast<size_t>(k)] = store.class_first[static_cast<size_t>(k + 1)] - 1;
    if (store.class_count >= 1 && store.class_count <= MAX_CLASSES)
        store.class_last[static_cast<size_t>(store.class_count)] = store.student_count;
    return log.entries().size() > entries_before ? -1 : 0;
}

}  // namespace kotena
