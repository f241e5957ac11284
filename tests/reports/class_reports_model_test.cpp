/*
 * Builds the class reports in two ways, as one whole model and as a series of one-table reports,
 * and requires both to hold the same tables in the same order. The callback of class_report_tables
 * receives each part, and a running index pairs it with its table in the whole model.
 */
#include <gtest/gtest.h>

#include <random>

#include "reports/report_model.h"
#include "test_support.h"

namespace kotena {
namespace {

// The same table in two reports: its kind, class, title, pages, rows and
// every cell by kind and value.
void expect_same_table(const Report& a, const Table& ta, const Report& b, const Table& tb) {
    EXPECT_EQ(ta.kind, tb.kind);
    EXPECT_EQ(ta.class_index, tb.class_index);
    EXPECT_EQ(ta.title.grade, tb.title.grade);
    EXPECT_EQ(ta.title.exam, tb.title.exam);
    EXPECT_EQ(ta.title.page_word, tb.title.page_word);
    EXPECT_EQ(ta.title.closing, tb.title.closing);
    const Slice<Cell> title_a = ta.title.parts(), title_b = tb.title.parts();
    ASSERT_EQ(title_a.size(), title_b.size());
    for (size_t i = 0; i < title_a.size(); ++i) {
        EXPECT_EQ(title_a[i].kind(), title_b[i].kind()) << "title part " << i;
        EXPECT_EQ(title_a[i].text(), title_b[i].text()) << "title part " << i;
    }
    EXPECT_EQ(ta.note, tb.note);
    EXPECT_EQ(ta.lead, tb.lead);
    EXPECT_EQ(ta.group_width, tb.group_width);
    EXPECT_EQ(ta.group_count, tb.group_count);
    EXPECT_EQ(ta.numbered, tb.numbered);
    const Slice<Page> pa = a.pages_of(ta), pb = b.pages_of(tb);
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t p = 0; p < pa.size(); ++p) {
        EXPECT_EQ(pa[p].first, pb[p].first);
        EXPECT_EQ(pa[p].last, pb[p].last);
        EXPECT_EQ(pa[p].number, pb[p].number);
        EXPECT_EQ(pa[p].full, pb[p].full);
    }
    const Slice<Row> ra = a.rows_of(ta), rb = b.rows_of(tb);
    ASSERT_EQ(ra.size(), rb.size());
    for (size_t r = 0; r < ra.size(); ++r) {
        EXPECT_EQ(ra[r].kind, rb[r].kind);
        EXPECT_EQ(ra[r].line, rb[r].line);
        const Slice<Cell> ca = a.cells_of(ra[r]), cb = b.cells_of(rb[r]);
        ASSERT_EQ(ca.size(), cb.size()) << "row " << r;
        for (size_t c = 0; c < ca.size(); ++c) {
            // The accessors are compared whatever the cell's kind, so even those that do not apply
            // to it must agree.
            EXPECT_EQ(ca[c].kind(), cb[c].kind()) << "row " << r << " cell " << c;
            EXPECT_EQ(ca[c].text(), cb[c].text()) << "row " << r << " cell " << c;
            EXPECT_EQ(ca[c].integer(), cb[c].integer()) << "row " << r << " cell " << c;
            EXPECT_EQ(ca[c].subject_rank(), cb[c].subject_rank()) << "row " << r << " cell " << c;
            EXPECT_EQ(ca[c].value(), cb[c].value()) << "row " << r << " cell " << c;
        }
    }
}

// The class reports are written from tables made one at a time, the PDF
// from the whole model: both must hold the same tables, rows and cells.
TEST(class_reports_model_test, class_report_tables_made_one_at_a_time_are_those_of_the_whole_model) {
    std::mt19937 random(16);
    test::Random_file_shape shape;
    shape.classes = 5;
    shape.subjects = 20;  // two pages of each table
    const auto store = test::processed_store(test::random_score_file(random, shape));
    for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track}) {
        const Report whole = class_reports_model(*store, mode);
        // The index runs on across both kinds, which requires the whole model to hold its tally
        // tables first and its sheets after them.
        size_t t = 0;
        for (const Table_kind kind : {Table_kind::tally, Table_kind::sheet})
            class_report_tables(*store, mode, kind, [&](const Report& part) {
                SCOPED_TRACE(t);
                ASSERT_LT(t, whole.tables.size());
                ASSERT_EQ(part.tables.size(), 1u);
                expect_same_table(whole, whole.tables[t++], part, part.tables.front());
            });
        // Catches tables of the whole model that were never delivered singly. The assertion inside
        // the callback catches the opposite case.
        EXPECT_EQ(t, whole.tables.size());
    }
}

}  // namespace
}  // namespace kotena
