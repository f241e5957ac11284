// The analysis and the slips as comma-separated values: a record naming the
// columns, then a record per group and column or per slip (the layouts are
// in analysis_model.h).
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "reports/csv_record.h"
#include "reports/renderers.h"

namespace kotena {

namespace {

// A figure in its field: a number bare, a mark quoted, nothing for none.
void figure_field(Csv_record& record, const Figure& figure) {
    switch (figure.kind()) {
        case Figure_kind::none:
            // A figure of kind none still takes up a field, so the figures after it stay under
            // their own headings.
            record.empty();
            break;
        case Figure_kind::mark:
            record.text(figure.text());
            break;
        // The number kinds (count, hundredths, tenths) all land here. Their text holds nothing but
        // digits, a minus and a point, so it has no comma or quote in it and can stand bare.
        default:
            record.field().put(figure.text());
    }
}

// A column heading numbered for the subject it belongs to: 得点1, 得点2 ...
std::string numbered(std::string_view word, size_t n) { return std::string(word) + std::to_string(n); }

}  // namespace

// Header and records are built separately and must agree field for field: 4 naming fields, full
// marks, takers, 5 statistics, then the class labels and the counts. With 3 classes and 5 subjects
// there are 4 groups of 6 columns, so 24 records follow the header.
void csv_analysis(const Analysis& analysis, Report_stream& out) {
    const Analysis_words& w = analysis.words;
    Csv_record header(out);
    header.text(SJ("学年")).text(SJ("試験名")).text(SJ("集団")).text(SJ("科目")).text(w.full_marks).text(w.takers);
    header.text(w.mean).text(w.deviation).text(w.highest).text(w.lowest).text(w.median);
    // All the labels come before all the counts, not in pairs; the two loops that fill a
    // distributed record keep the same order.
    for (int c = 1; c <= DISTRIBUTION_CLASSES; ++c) header.text(numbered(w.class_range, static_cast<size_t>(c)));
    for (int c = 1; c <= DISTRIBUTION_CLASSES; ++c) header.text(numbered(w.frequency, static_cast<size_t>(c)));
    header.end();

    for (const Analysis_group& group : analysis.groups)
        for (size_t c = 0; c < analysis.columns.size(); ++c) {
            const Analysis_column& column = analysis.columns[c];
            // A group's columns run parallel to analysis.columns, so one index serves both.
            const Group_column& figures = group.columns[c];
            Csv_record record(out);
            record.text(analysis.grade_label).text(analysis.exam_name).text(group.name).text(column.name);
            figure_field(record, column.full_marks);
            figure_field(record, Figure::of_count(figures.takers));
            // The order repeats the header's. In a group without takers these five are of kind
            // none and leave empty fields, while the takers field before them shows 0.
            for (const Figure* figure :
                 {&figures.mean, &figures.deviation, &figures.highest, &figures.lowest, &figures.median})
                figure_field(record, *figure);
            if (column.distributed) {
                for (const std::string& label : column.class_labels) record.text(label);
                for (int32_t count : figures.counts) figure_field(record, Figure::of_count(count));
            } else {
                // One empty field for each label and each count keeps the record as long as the
                // header; writing the unused counts would show zeros as if they had been counted.
                record.empty(2 * DISTRIBUTION_CLASSES);
            }
            record.end();
        }
}

// A slip is one long record: 5 identifying fields, 8 per subject and 6 for the overall result, so
// 51 fields for 5 subjects.
void csv_slips(const Analysis& analysis, Report_stream& out) {
    const Analysis_words& w = analysis.words;
    Csv_record header(out);
    header.text(SJ("学年")).text(SJ("試験名")).text(SJ("組")).text(SJ("番")).text(SJ("氏名"));
    // These eight words are in the order in which the slip loop writes a subject's fields; a
    // change to one needs the same change in the other.
    const std::string_view subject_words[] = {SJ("科目"),       w.score,      w.full_marks,  w.class_average,
                                              w.cohort_average, w.class_rank, w.cohort_rank, w.deviation_value};
    for (size_t s = 1; s <= analysis.subject_count(); ++s)
        for (std::string_view word : subject_words) header.text(numbered(word, s));
    const std::string overall(w.overall);
    for (std::string_view word :
         {std::string_view(w.mean), w.class_average, w.cohort_average, w.class_rank, w.cohort_rank, w.deviation_value})
        header.text(overall + std::string(word));
    header.end();

    // Full marks and the class and cohort averages stand on every slip of a
    // class alike: their texts are made once, not on each slip.
    const size_t columns = analysis.columns.size();
    std::vector<std::string> full_marks, means;
    for (const Analysis_column& column : analysis.columns) full_marks.push_back(column.full_marks.text());
    // The means lie flat, group after group with the cohort first. With 6 columns, class 2's first
    // subject is at 2 * 6 + 0 = 12.
    for (const Analysis_group& group : analysis.groups)
        for (const Group_column& figures : group.columns) means.push_back(figures.mean.text());
    // Returns a view into `means`, which must therefore not change while records are being
    // written.
    const auto mean = [&](int group, size_t c) -> std::string_view {
        return means[static_cast<size_t>(group) * columns + c];
    };

    for (const Slip& slip : analysis.slips) {
        Csv_record record(out);
        record.text(analysis.grade_label).text(analysis.exam_name).text(slip.class_label);
        figure_field(record, Figure::of_count(slip.number));
        record.text(slip.name);
        for (size_t s = 0; s < analysis.subject_count(); ++s) {
            const Slip_subject& mine = analysis.subject_of(slip, s);
            record.text(analysis.columns[s].name);
            figure_field(record, mine.score());
            // Full marks and means are numbers or none, never marks, so their ready texts go in
            // bare without passing through figure_field.
            record.field().put(full_marks[s]);
            record.field().put(mean(slip.class_index, s));
            // Group 0 is the cohort.
            record.field().put(mean(0, s));
            figure_field(record, mine.class_rank());
            figure_field(record, mine.cohort_rank());
            figure_field(record, mine.deviation_value());
        }
        // The overall column stands right after the subjects, so the subject count is its index.
        const size_t overall = analysis.subject_count();
        // For an unranked student the average can be a mark and the ranks are marks, which
        // figure_field quotes; the deviation value is then none and leaves its field empty.
        figure_field(record, slip.overall.average);
        record.field().put(mean(slip.class_index, overall));
        record.field().put(mean(0, overall));
        figure_field(record, slip.overall.class_rank);
        figure_field(record, slip.overall.cohort_rank);
        figure_field(record, slip.overall.deviation_value);
        record.end();
    }
}

}  // namespace kotena
