// What the two analysis reports say, 成績分析 (distributions and figures per
// group) and 個人成績票 (a slip per student), decided once for the CSV files
// and the sheets.
//
// The model is built from the const store and the cohort mode, like the
// other reports' models (report_model.h), and refers to the store's text, so
// the store must outlive it. It takes the averages, deviations and ranks the
// other reports print from the store as they are, and computes the rest from
// the stored values (data/analysis.h): the 偏差値, the ten-class distributions, the
// highest, lowest and middle values.
//
// Numbers stay numbers where a chart needs them (Figure::value, the class
// counts, full marks); every figure has its one text, Figure::text(), which
// every format prints as it is. The marks are those of the class reports.
//
// Groups. The cohort is every student of the file (the grade, or the track in
// 類型 mode: the mode changes the words, not the students). The analysis
// has the cohort first, then each class in order, and for each group one
// Group_column per column: the subjects in the order of the file, then the
// overall result (総合), the students' weighted averages.
//   受験者数  a subject's takers (real scores); for 総合 the ranked students,
//             whose averages the other figures are of
//   平均点, 標準偏差  as stored (the reports' figures); none without a taker
//   最高点, 最低点, 中央値  of the same values; the median of an even count
//             is the mean of the two middle values, rounded as round2
//   度数  ten classes of a tenth of the full marks each (data/analysis.h); a
//         subject with full marks 0 has none. 総合 is distributed as a
//         subject of full marks 100 (its top class also holds anything above).
//
// Slips. One per student in class and attendance order (the file's order).
// Per subject of the file: the score, or 欠席 (999 in the file) or 未受験 (888,
// an elective not taken) as a mark; the subject ranks in class and cohort
// and the 偏差値 in the cohort, none without a score. The class and cohort
// averages and the full marks are the groups' (slip_column()). The overall
// line: a ranked student's average, ranks and 偏差値; an unranked one with
// some absences shows the kept average and the marks ** and ***, one without
// any score ***** ** ***, as the class tallies do; neither has a 偏差値.
//
// The CSV files (Shift-JIS, CR LF, text quoted with a quote doubled, numbers
// bare, nothing at all for a figure of kind none). Each begins with a record
// naming its columns, for mail merge and charts; no title, no blank line.
//   "分析CSV.csv": 学年, 試験名, 集団, 科目, 満点, 受験者数, 平均点, 標準偏差,
//     最高点, 最低点, 中央値, 階級1..階級10, 度数1..度数10; then a record per
//     group and column: the grade label, the exam name, the group's name
//     (学年 | 類型, or the class as １組), the subject's name or 総合, full marks
//     (none for 総合), the figures, the ten class labels and counts (none
//     for full marks 0).
//   "個票CSV.csv": 学年, 試験名, 組, 番, 氏名, then for subject n = 1, 2 ...
//     科目n, 得点n, 満点n, 学級平均n, 学年平均n | 類型平均n, 組順位n,
//     学年順位n | 類型順位n, 偏差値n, then 総合平均点, 総合学級平均,
//     総合学年平均 | 総合類型平均, 総合組順位, 総合学年順位 | 総合類型順位,
//     総合偏差値; then a record per slip with those figures.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/analysis.h"
#include "data/score_store.h"
#include "reports/model_builder.h"
#include "reports/output_choice.h"

namespace kotena {

enum class Figure_kind : uint8_t {
    none,        // nothing to show: an empty field, a blank on paper
    count,       // a whole number: a count, a score, full marks, a rank
    hundredths,  // a value rounded as round2 (an average, a deviation, a
                 // median): at most two decimals, no trailing zero (58.98, 56.9, 61)
    tenths,      // a 偏差値, rounded as round1: always one decimal (50.0, 62.4, -3.1)
    mark,        // a word standing for a value: 欠席, 未受験, **, ***, *****
};

// A figure of the analysis reports: its value for charts and the one text
// every format prints.
class Figure {
public:
    Figure() : value_(0.0) {}
    static Figure of_count(int32_t n) { return Figure(Figure_kind::count, n); }
    // `x` already rounded as the kind says.
    static Figure of_hundredths(double x) { return Figure(Figure_kind::hundredths, x); }
    static Figure of_tenths(double x) { return Figure(Figure_kind::tenths, x); }
    // `mark` is CP932 text that outlives the figure (a converted literal).
    static Figure of_mark(std::string_view mark) {
        Figure figure;
        figure.kind_ = Figure_kind::mark;
        figure.mark_ = mark.data();
        figure.size_ = static_cast<uint16_t>(mark.size() < UINT16_MAX ? mark.size() : UINT16_MAX);
        return figure;
    }

    Figure_kind kind() const { return kind_; }
    bool is_number() const {
        return kind_ == Figure_kind::count || kind_ == Figure_kind::hundredths || kind_ == Figure_kind::tenths;
    }
    // The number; 0 for none and marks.
    double value() const { return is_number() ? value_ : 0.0; }
    // The text every format prints: digits with "-" and "." (ASCII, the same
    // bytes in CP932), the mark, or nothing.
    std::string text() const;

private:
    Figure(Figure_kind kind, double x) : kind_(kind), value_(x) {}

    Figure_kind kind_ = Figure_kind::none;
    uint16_t size_ = 0;
    union {
        double value_;
        const char* mark_;
    };
};

// A column of the analysis: a subject, or 総合 after the subjects.
struct Analysis_column {
    bool overall;           // 総合: the weighted averages
    std::string_view name;  // the subject's stored name (CP932, not yet made
                            // safe for any format), or the word 総合
    Figure full_marks;      // count; none for 総合
    bool distributed;       // false for full marks 0: no classes, no counts
    // The scores each class holds, as the reports label them: 0～9, 10～19 ...
    // 90～100 for full marks 100; a single score alone (0); a class no score
    // falls in (full marks below 10) －. 総合: 0～9.99 ... 80～89.99, 90～.
    std::array<std::string, DISTRIBUTION_CLASSES> class_labels;
};

// The figures of one column in one group.
struct Group_column {
    int32_t takers = 0;  // 受験者数
    Figure mean, deviation, highest, lowest, median;
    std::array<int32_t, DISTRIBUTION_CLASSES> counts{};  // all 0 when not distributed
};

struct Analysis_group {
    int class_index;                    // 0: the cohort; k = 1..class_count: class k of the store
    std::string_view name;              // 学年 | 類型, or the class as １組
    std::vector<Group_column> columns;  // one per Analysis::columns, in order
};

// A student's figures in one subject. A slip has one for every subject, so
// they are kept in 16 bytes and made into figures when asked.
class Slip_subject {
public:
    Slip_subject() = default;
    // A score with its ranks and its 偏差値 (a value round1 left).
    static Slip_subject scored(int32_t score, int32_t class_rank, int32_t cohort_rank, double deviation_value);
    // No score: absent from the exam (999 in the file), or an elective not
    // taken (888).
    static Slip_subject missing(bool absent);

    Figure score() const;            // count, or the mark 欠席 | 未受験
    Figure class_rank() const;       // count; none without a score
    Figure cohort_rank() const;      // count; none without a score
    Figure deviation_value() const;  // tenths; none without a score

private:
    enum class State : uint8_t { scored, absent, not_taken };
    int32_t score_ = 0;
    int32_t class_rank_ = 0;
    int32_t cohort_rank_ = 0;
    int16_t deviation_tenths_ = 0;  // round1 leaves 偏差値 well inside ±3276.7
    State state_ = State::not_taken;
};

// The weighted average line.
struct Slip_overall {
    Standing standing;               // ranked, some absences, no score
    Figure average;                  // hundredths (the kept average when some are
                                     // absent), or the mark *****
    Figure class_rank, cohort_rank;  // count, or the marks ** and ***
    Figure deviation_value;          // tenths; none for an unranked student
};

struct Slip {
    int student;                   // store index
    int class_index;               // k = 1..class_count
    std::string_view class_label;  // the class label alone: １
    int32_t number;                // attendance number
    std::string_view name;         // stored text
    uint32_t first_subject;        // its subjects in Analysis::slip_subjects, one per subject column
    Slip_overall overall;
};

// The words of both reports that change with the cohort mode, and the rest
// of their words, CP932.
struct Analysis_words {
    std::string_view analysis_title;                                    // 成績分析
    std::string_view slip_title;                                        // 個人成績票
    std::string_view cohort;                                            // 学年 | 類型: the cohort group's name
    std::string_view overall;                                           // 総合
    std::string_view score, full_marks, class_average, cohort_average;  // 得点 満点 学級平均 学年平均|類型平均
    std::string_view class_rank, cohort_rank, deviation_value;          // 組順位 学年順位|類型順位 偏差値
    std::string_view takers, mean, deviation, highest, lowest, median;  // 受験者数 平均点 標準偏差 最高点 最低点 中央値
    std::string_view class_range, frequency;                            // 階級 度数
};

// The views point into the model's own texts, so a model moves but is never
// copied.
struct Analysis {
    Analysis() = default;
    Analysis(Analysis&&) = default;
    Analysis& operator=(Analysis&&) = default;
    Analysis(const Analysis&) = delete;
    Analysis& operator=(const Analysis&) = delete;

    Cohort_mode mode = Cohort_mode::grade;
    Analysis_words words;
    std::string_view grade_label;          // stored text
    std::string_view exam_name;            // stored text
    std::vector<Analysis_column> columns;  // the subjects in order, then 総合
    std::vector<Analysis_group> groups;    // the cohort, then classes 1..class_count
    std::vector<Slip> slips;               // class and attendance order
    std::vector<Slip_subject> slip_subjects;
    // Texts made for this model (class labels and group names); the views
    // point into it, so it never grows once filled.
    std::vector<char> texts;

    // The subject columns (all but 総合).
    size_t subject_count() const { return columns.empty() ? 0 : columns.size() - 1; }
    const Analysis_column& overall_column() const { return columns.back(); }
    const Analysis_group& cohort() const { return groups.front(); }
    const Analysis_group& group_of(const Slip& slip) const {
        assert(slip.class_index >= 1 && static_cast<size_t>(slip.class_index) < groups.size());
        return groups[static_cast<size_t>(slip.class_index)];
    }
    // Subject s (0-based) of a slip.
    const Slip_subject& subject_of(const Slip& slip, size_t s) const {
        assert(s < subject_count() && slip.first_subject + s < slip_subjects.size());
        return slip_subjects[slip.first_subject + s];
    }
};

// What a slip shows of column c besides the student's own figures: full
// marks, the class's and the cohort's averages (学年平均 | 類型平均).
struct Slip_column {
    const Analysis_column& column;
    const Group_column& in_class;
    const Group_column& in_cohort;
};
inline Slip_column slip_column(const Analysis& analysis, const Slip& slip, size_t c) {
    assert(c < analysis.columns.size());
    return {analysis.columns[c], analysis.group_of(slip).columns[c], analysis.cohort().columns[c]};
}

// The analysis of a processed store. The model refers to the store's text.
Analysis analysis_model(const Score_store& store, Cohort_mode mode);

}  // namespace kotena
