// The analysis of a processed store: figures per group and column, and a slip
// per student.
#include "reports/analysis_model.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "data/analysis.h"
#include "platform/cp932.h"
#include "reports/class_label.h"
#include "reports/format_real.h"

namespace kotena {

std::string Figure::text() const {
    char room[real_text_room];
    switch (kind_) {
        case Figure_kind::none:
            break;
        case Figure_kind::count:
            return std::to_string(static_cast<int64_t>(value_));
        case Figure_kind::hundredths:
            return std::string(room, format_real(value_, false, room));
        case Figure_kind::tenths: {
            // A whole number of tenths, as round1 leaves it: its digits with a
            // point before the last, as fixed notation with one decimal
            // writes it, at a fraction of the cost (a slip shows 26 of them).
            const long long tenths = std::llround(value_ * 10.0);
            assert(std::fabs(value_ * 10.0 - static_cast<double>(tenths)) < 1e-6);
            const unsigned long long size = static_cast<unsigned long long>(tenths < 0 ? -tenths : tenths);
            std::string text = (tenths < 0 ? "-" : "") + std::to_string(size / 10) + ".";
            text += static_cast<char>('0' + size % 10);
            return text;
        }
        case Figure_kind::mark:
            return std::string(mark_, size_);
    }
    return std::string();
}

Slip_subject Slip_subject::scored(int32_t score, int32_t class_rank, int32_t cohort_rank, double deviation_value) {
    Slip_subject subject;
    subject.state_ = State::scored;
    subject.score_ = score;
    subject.class_rank_ = class_rank;
    subject.cohort_rank_ = cohort_rank;
    // A whole number of tenths: the 偏差値 of a score among at most 600 lies
    // within 50 ± 10 √599, some ±245.
    const long tenths = std::lround(deviation_value * 10.0);
    assert(tenths >= INT16_MIN && tenths <= INT16_MAX);
    subject.deviation_tenths_ = static_cast<int16_t>(tenths);
    return subject;
}

Slip_subject Slip_subject::missing(bool absent) {
    Slip_subject subject;
    subject.state_ = absent ? State::absent : State::not_taken;
    return subject;
}

Figure Slip_subject::score() const {
    switch (state_) {
        case State::scored:
            return Figure::of_count(score_);
        case State::absent:
            return Figure::of_mark(SJ("欠席"));
        case State::not_taken:
            break;
    }
    return Figure::of_mark(SJ("未受験"));
}

Figure Slip_subject::class_rank() const { return state_ == State::scored ? Figure::of_count(class_rank_) : Figure(); }
Figure Slip_subject::cohort_rank() const { return state_ == State::scored ? Figure::of_count(cohort_rank_) : Figure(); }
// round1 gives a whole number of tenths divided by 10, the same double as here.
Figure Slip_subject::deviation_value() const {
    return state_ == State::scored ? Figure::of_tenths(deviation_tenths_ / 10.0) : Figure();
}

namespace {

const Kojin_data& student_at(const Score_store& store, int i) { return store.students[static_cast<size_t>(i)]; }

Analysis_words words_of(Cohort_mode mode) {
    const bool grade = mode == Cohort_mode::grade;
    Analysis_words w;
    w.analysis_title = SJ("成績分析");
    w.slip_title = SJ("個人成績票");
    w.cohort = grade ? SJ("学年") : SJ("類型");
    w.overall = SJ("総合");
    w.score = SJ("得点");
    w.full_marks = SJ("満点");
    w.class_average = SJ("学級平均");
    w.cohort_average = grade ? SJ("学年平均") : SJ("類型平均");
    w.class_rank = SJ("組順位");
    w.cohort_rank = grade ? SJ("学年順位") : SJ("類型順位");
    w.deviation_value = SJ("偏差値");
    w.takers = SJ("受験者数");
    w.mean = SJ("平均点");
    w.deviation = SJ("標準偏差");
    w.highest = SJ("最高点");
    w.lowest = SJ("最低点");
    w.median = SJ("中央値");
    w.class_range = SJ("階級");
    w.frequency = SJ("度数");
    return w;
}

// "low～high", the score alone when a class holds one, － when it holds none.
std::string range_label(const Score_range& range) {
    if (range.low > range.high) return SJ("－");
    if (range.low == range.high) return std::to_string(range.low);
    return std::to_string(range.low) + SJ("～") + std::to_string(range.high);
}

Analysis_column subject_column(const Kamoku_data& subject) {
    Analysis_column column{};
    column.overall = false;
    column.name = stored_text(subject.name);
    column.full_marks = Figure::of_count(subject.full_marks);
    column.distributed = subject.full_marks > 0;
    if (column.distributed)
        for (int c = 0; c < DISTRIBUTION_CLASSES; ++c)
            column.class_labels[static_cast<size_t>(c)] = range_label(class_scores(c, subject.full_marks));
    return column;
}

// The averages are hundredths: each class ends a hundredth below the next
// one's start, and the top class holds every average from 90 up (weights and
// full marks can take an average past 100).
Analysis_column overall_column() {
    Analysis_column column{};
    column.overall = true;
    column.name = SJ("総合");
    column.distributed = true;
    for (int c = 0; c < DISTRIBUTION_CLASSES; ++c)
        column.class_labels[static_cast<size_t>(c)] =
            std::to_string(10 * c) + SJ("～") +
            (c == DISTRIBUTION_CLASSES - 1 ? "" : std::to_string(10 * c + 9) + ".99");
    return column;
}

// The values of a column among the students first..last, in student order:
// subject s's real scores, or for the overall column the averages of the
// ranked students.
void column_values(const Score_store& store, int first, int last, int s, bool overall, std::vector<double>& values) {
    values.clear();
    for (int i = first; i <= last; ++i) {
        const Kojin_data& st = student_at(store, i);
        if (!overall) {
            if (st.scores[s] != NO_SCORE) values.push_back(st.scores[s]);
        } else if (st.status == 0) {
            values.push_back(st.average);
        }
    }
}

// The figures of a column in a group: the stored mean and deviation (what
// the other reports print), and the rest from the values.
Group_column group_column(const Analysis_column& column, int32_t full_marks, std::vector<double>& values,
                          double stored_mean, double stored_deviation) {
    Group_column figures;
    figures.takers = static_cast<int32_t>(values.size());
    if (values.empty()) return figures;
    figures.mean = Figure::of_hundredths(stored_mean);
    figures.deviation = Figure::of_hundredths(stored_deviation);
    if (column.distributed)
        for (double v : values) {
            const int c = column.overall ? average_class(v) : score_class(static_cast<int32_t>(v), full_marks);
            ++figures.counts[static_cast<size_t>(c)];
        }
    const auto extreme = [&](double v) {
        return column.overall ? Figure::of_hundredths(v) : Figure::of_count(static_cast<int32_t>(v));
    };
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    figures.highest = extreme(*highest);
    figures.lowest = extreme(*lowest);
    figures.median = Figure::of_hundredths(median_of(values.data(), static_cast<int>(values.size())));
    return figures;
}

// The stored mean and deviation of subject s, or of the averages, in class
// k, or in the cohort for k = 0.
std::pair<double, double> stored_figures(const Score_store& store, int k, int s, bool overall) {
    if (k == 0) {
        if (overall) return {store.cohort_average, store.cohort_std_dev};
        const Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
        return {subject.average, subject.std_dev};
    }
    const Kumi_data& c = store.classes[static_cast<size_t>(k)];
    if (overall) return {c.average, c.std_dev};
    return {c.subject_average[s], c.subject_std_dev[s]};
}

// A place in the model's texts for each text made for it; the room is
// reserved first, so the views never move.
class Texts {
public:
    Texts(std::vector<char>& texts, size_t room) : texts_(texts) { texts_.reserve(room); }
    std::string_view add(const std::string& text) {
        assert(texts_.size() + text.size() <= texts_.capacity());
        const size_t at = texts_.size();
        texts_.insert(texts_.end(), text.begin(), text.end());
        return std::string_view(texts_.data() + at, text.size());
    }

private:
    std::vector<char>& texts_;
};

Slip_subject slip_subject(const Kojin_data& st, int s, const Deviation_basis& basis) {
    const int32_t score = st.scores[s];
    if (score == NO_SCORE) return Slip_subject::missing((st.absent_mask >> s & 1) != 0);
    return Slip_subject::scored(score, st.subject_class_rank[s], st.subject_cohort_rank[s],
                                deviation_value(score, basis));
}

// The marks of the class tallies for an unranked student's average and ranks.
Slip_overall slip_overall(const Kojin_data& st, const Deviation_basis& basis) {
    Slip_overall line;
    line.standing = standing_of(st);
    switch (line.standing) {
        case Standing::ranked:
            line.average = Figure::of_hundredths(st.average);
            line.class_rank = Figure::of_count(st.class_rank);
            line.cohort_rank = Figure::of_count(st.cohort_rank);
            line.deviation_value = Figure::of_tenths(deviation_value(st.average, basis));
            return line;
        case Standing::some_absent:
            line.average = Figure::of_hundredths(st.average_kept);
            break;
        case Standing::no_score:
            line.average = Figure::of_mark(SJ("*****"));
            break;
    }
    line.class_rank = Figure::of_mark(SJ("**"));
    line.cohort_rank = Figure::of_mark(SJ("***"));
    return line;
}

}  // namespace

Analysis analysis_model(const Score_store& store, Cohort_mode mode) {
    Analysis analysis;
    analysis.mode = mode;
    analysis.words = words_of(mode);
    analysis.grade_label = stored_text(store.settings.grade_label);
    analysis.exam_name = stored_text(store.settings.exam_name);
    const int n = std::clamp(store.student_count, 0, MAX_STUDENTS);
    const int subjects = std::clamp(store.subject_count, 0, MAX_SUBJECTS);
    const int classes = std::clamp(store.class_count, 0, MAX_CLASSES);

    analysis.columns.reserve(static_cast<size_t>(subjects) + 1);
    for (int s = 0; s < subjects; ++s)
        analysis.columns.push_back(subject_column(store.subjects[static_cast<size_t>(s)]));
    analysis.columns.push_back(overall_column());

    // Every class's label, alone for the slips and with 組 for the groups.
    std::string labels[MAX_CLASSES + 1];
    size_t room = 0;
    for (int k = 1; k <= classes; ++k) {
        labels[k] = class_label(store.class_base + k);
        room += 2 * labels[k].size() + SJ("組").size();
    }
    Texts texts(analysis.texts, room);
    std::string_view slip_labels[MAX_CLASSES + 1];
    std::string_view group_names[MAX_CLASSES + 1];
    group_names[0] = analysis.words.cohort;
    for (int k = 1; k <= classes; ++k) {
        slip_labels[k] = texts.add(labels[k]);
        group_names[k] = texts.add(labels[k] + SJ("組"));
    }

    // The groups: the cohort (every student), then each class's range.
    std::vector<double> values;
    values.reserve(static_cast<size_t>(n));
    analysis.groups.reserve(static_cast<size_t>(classes) + 1);
    for (int k = 0; k <= classes; ++k) {
        const int first = k == 0 ? 1 : store.class_first[static_cast<size_t>(k)];
        const int last = k == 0 ? n : std::min(store.class_last[static_cast<size_t>(k)], n);
        Analysis_group group{k, group_names[k], {}};
        group.columns.reserve(analysis.columns.size());
        for (int s = 0; s <= subjects; ++s) {
            const bool overall = s == subjects;
            column_values(store, first, last, s, overall, values);
            const auto [mean, deviation] = stored_figures(store, k, s, overall);
            const int32_t full_marks = !overall ? store.subjects[static_cast<size_t>(s)].full_marks : 100;
            group.columns.push_back(
                group_column(analysis.columns[static_cast<size_t>(s)], full_marks, values, mean, deviation));
        }
        analysis.groups.push_back(std::move(group));
    }

    // What each 偏差値 is taken against: the cohort's values of its column.
    std::vector<Deviation_basis> bases(static_cast<size_t>(subjects) + 1);
    for (int s = 0; s <= subjects; ++s) {
        column_values(store, 1, n, s, s == subjects, values);
        if (!values.empty())
            bases[static_cast<size_t>(s)] = deviation_basis(values.data(), static_cast<int>(values.size()));
    }

    analysis.slips.reserve(static_cast<size_t>(n));
    analysis.slip_subjects.reserve(static_cast<size_t>(n) * static_cast<size_t>(subjects));
    for (int k = 1; k <= classes; ++k)
        for (int r = 1;; ++r) {
            const int i = attendance_student(store, k, r);
            if (i == 0 || i > n) break;
            const Kojin_data& st = student_at(store, i);
            Slip slip{};
            slip.student = i;
            slip.class_index = k;
            slip.class_label = slip_labels[k];
            slip.number = st.number;
            slip.name = stored_text(st.name);
            slip.first_subject = static_cast<uint32_t>(analysis.slip_subjects.size());
            for (int s = 0; s < subjects; ++s)
                analysis.slip_subjects.push_back(slip_subject(st, s, bases[static_cast<size_t>(s)]));
            slip.overall = slip_overall(st, bases[static_cast<size_t>(subjects)]);
            analysis.slips.push_back(slip);
        }
    return analysis;
}

}  // namespace kotena
