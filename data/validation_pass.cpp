#include "data/validation_pass.h"

#include <algorithm>

#include "data/score_file_reader.h"
#include "platform/cp932.h"

namespace kotena {

namespace {

// The weight or full-marks row: field i (i >= 1) belongs to subject i - 1.
// Returns how many values the row holds; values beyond the subject list are
// counted, not stored.
template <typename Store_value>
int read_subject_values(const Fields& fields, Store_value store_value) {
    for (int i = 1; i < fields.count; ++i)
        if (i - 1 <= MAX_SUBJECTS) store_value(i - 1, read_number(fields[i]));
    return std::max(fields.count - 1, 0);
}

}  // namespace

int validate_score_file(Score_store& store, const Score_file& file, Error_log& log) {
    Line_reader reader(file.path, file.encoding);
    if (!reader.is_open()) return 1;

    // Every fault counts, whether or not the log could be written.
    const size_t entries_before = log.entries().size();
    int64_t line_number = 0;
    int64_t student_count = 0;
    int previous_field_count = -1;
    std::string_view line;

    while (reader.next(line)) {
        ++line_number;
        const char kind = line_kind(line);
        // Found as the row is read, so logged before anything its fields show.
        if (kind == '#' || kind == '!' || kind == 'm' || kind == 'M' || kind == '$')
            log_unencodable(reader, file, line_number, log);
        if (kind == '#') {
            const Fields fields = split_fields(line);
            int names = 0;
            for (int i = 4; i < fields.count; ++i, ++names)
                if (names <= MAX_SUBJECTS) {
                    const std::string_view name = fields[i];
                    copy_cut(store.subjects[static_cast<size_t>(names)].name, SUBJECT_NAME_BYTES + 1, name.data(),
                             name.size());
                }
            store.subject_count = names;
        } else if (kind == '!' || kind == 'm' || kind == 'M') {
            const bool weights = kind == '!';
            const Fields fields = split_fields(line);
            const int count = read_subject_values(fields, [&](int s, int32_t v) {
                Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
                (weights ? subject.weight : subject.full_marks) = v;
            });
            if (count != store.subject_count)
                log.log_error(weights ? SJ("ウエイト数(!行)") : SJ("満点値数(m行)"), count, SJ("が科目数と異なる。"));
            // Full marks of 888 and up collide with the codes 888/999, and big
            // weights or full marks would overflow the weighted sums.
            for (int i = 1; i < fields.count; ++i) {
                const int32_t v = read_number(fields[i]);
                if (weights && (v < 0 || v > 999)) log.log_error(SJ("ウエイト(!行)"), v, SJ("が不適切である。"));
                if (!weights && (v < 0 || v > 887)) log.log_error(SJ("満点値(m行)"), v, SJ("が不適切である。"));
            }
        } else if (kind == '$') {
            const int count = count_fields(line);
            if (previous_field_count >= 0 && count != previous_field_count)
                log.log_error(file.log_name, line_number, SJ("行目のデータ数が不正。"));
            previous_field_count = count;
            ++student_count;
        }
    }

    log_overlong_line(reader, file, line_number, log);

    store.student_count = static_cast<int32_t>(std::min<int64_t>(student_count, MAX_STUDENTS + 1));
    // A file without subjects or students would make empty reports look like success.
    if (store.subject_count == 0) log.log_error(SJ("科目数(#行)"), 0, SJ("が不適切である。"));
    if (student_count == 0) log.log_error(SJ("生徒数($行)"), 0, SJ("が不適切である。"));
    if (student_count > MAX_STUDENTS) log.log_error(SJ("生徒総数が上限"), MAX_STUDENTS, SJ("を超えている。"));
    if (store.subject_count > MAX_SUBJECTS) log.log_error(SJ("科目数が上限"), MAX_SUBJECTS, SJ("を超えている。"));
    return log.entries().size() > entries_before ? -1 : 0;
}

}  // namespace kotena
