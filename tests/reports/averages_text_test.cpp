/*
 * Compares the plain-text report of averages and examinee counts with a worked example, byte by
 * byte. set_subject and set_class fill the store in place of a score file, and the cohort's
 * average and head count are set directly, so what is tested is the layout and not the statistics.
 */
#include <gtest/gtest.h>

#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::sj;

// The subject index s starts at 0, unlike the class index in set_class. The name is converted to
// CP932 before copy_cut fits it into the fixed array, so the limit is in bytes, not characters.
void set_subject(Score_store& store, int s, const char* name_utf8, double average, int32_t takers) {
    Kamoku_data& subject = store.subjects[static_cast<size_t>(s)];
    copy_cut(subject.name, sizeof subject.name, sj(name_utf8));
    subject.average = average;
    subject.taker_count = takers;
}

// Here k starts at 1. One count serves as the class's head count and as the takers of both
// subjects, so a class row of the second table repeats a single number.
void set_class(Score_store& store, int k, double average, double first, double second, int32_t count) {
    Kumi_data& c = store.classes[static_cast<size_t>(k)];
    c.average = average;
    c.subject_average[0] = first;
    c.subject_average[1] = second;
    c.present_count = count;
    c.takers[0] = c.takers[1] = count;
}

// The worked example of the report. Its cohort averages do not follow from
// its class averages, so no score file yields it: the store is filled by hand.
TEST(averages_text_test, two_subjects_and_two_classes_give_the_worked_example) {
    auto store = allocate_store();
    // Only the exam name appears in the expected headings. The grade １年 is not printed in this
    // report.
    store->settings = test::settings_with("１学期中間試験", "１年", 15, 7);
    store->subject_count = 2;
    store->class_count = 2;
    store->class_base = 0;
    set_subject(*store, 0, "現代文", 60.23, 65);
    set_subject(*store, 1, "古　文", 56.93, 65);
    set_class(*store, 1, 58.98, 59.65, 60.88, 34);
    // 56.9 is printed without a second decimal and padded on the left, so its last digit still
    // lines up with 60.88 above.
    set_class(*store, 2, 53.84, 58.65, 56.9, 31);
    store->cohort_average = 55.99;
    store->examinee_count = 65;

    // clang-format off
    EXPECT_TRUE(test::same_bytes(test::sj_lines({"【１学期中間試験：平均点一覧表】",
                                                 "",
                                                 "          平 均 現代文 古　文",
                                                 " １　組   58.98  59.65  60.88",
                                                 " ２　組   53.84  58.65   56.9",
                                                 " 学　年   55.99  60.23  56.93",
                                                 "",
                                                 "",
                                                 "【１学期中間試験：受験者総数一覧表】",
                                                 "",
                                                 "        総 数  現代文 古　文",
                                                 " １　組    34      34     34",
                                                 " ２　組    31      31     31",
                                                 " 学　年    65      65     65",
                                                 "",
                                                 ""}),
                                 test::report_bytes(*store, Cohort_mode::grade, Output_format::text, test::Report_place::averages)));
    // clang-format on
}

}  // namespace
}  // namespace kotena
