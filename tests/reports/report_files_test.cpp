// Reports written to their files as they are made, the class reports' model
// a table at a time: the bytes on disk are those of the report rendered
// whole from its whole model, for reports many times the stream's chunk.
#include <gtest/gtest.h>

#include <random>

#include "reports/renderers.h"
#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::read_file;
using test::Temp_dir;

TEST(report_files_test, reports_written_piece_by_piece_are_the_reports_made_whole) {
    std::mt19937 random(15);
    test::Random_file_shape shape;
    shape.classes = 13;
    shape.subjects = 25;
    const auto store = test::processed_store(test::random_score_file(random, shape));
    for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track})
        for (Output_format format : {Output_format::latex, Output_format::csv, Output_format::text}) {
            Temp_dir dir;
            const auto plans = report_plans(*store, mode, format);
            std::vector<Report_plan> chosen = plans;
            chosen.push_back(roster_plan(*store, mode));
            EXPECT_TRUE(write_reports(chosen, dir.root()).empty());
            using Whole = std::string (*)(const Score_store&, Cohort_mode);
            const Whole whole[3][3] = {
                {render_cohort_list_latex, render_averages_latex, render_class_reports_latex},
                {render_cohort_list_csv, render_averages_csv, render_class_reports_csv},
                {render_cohort_list_text, render_averages_text, render_class_reports_text},
            };
            for (size_t i = 0; i < plans.size(); ++i) {
                SCOPED_TRACE(plans[i].name);
                const std::string expected = whole[static_cast<size_t>(format)][i](*store, mode);
                EXPECT_EQ(read_file(dir.path(plans[i].name)), expected);
                // Made whole in memory, through the plans, they are the same.
                EXPECT_EQ(render_reports(*store, mode, format)[i].bytes, expected);
                if (i == 2) {
                    EXPECT_GT(expected.size(), size_t{2} << 16) << "the class reports span several chunks";
                }
            }
            EXPECT_EQ(read_file(dir.path("Kotena3.dat")), render_roster_text(*store, mode));
        }
}

// The outline reserves the room of a report kept whole: its tables must have
// the pages and rows of the whole model's, or the buffer is sized wrong.
TEST(report_files_test, the_class_reports_outline_has_the_tables_of_the_whole_model) {
    std::mt19937 random(16);
    test::Random_file_shape shape;
    shape.classes = 5;
    shape.subjects = 20;  // two pages of each table
    const auto store = test::processed_store(test::random_score_file(random, shape));
    const Report whole = class_reports_model(*store, Cohort_mode::grade);
    const Report outline = class_reports_outline(*store, Cohort_mode::grade);
    ASSERT_EQ(outline.tables.size(), whole.tables.size());
    for (size_t t = 0; t < whole.tables.size(); ++t) {
        SCOPED_TRACE(t);
        const Table& a = outline.tables[t];
        const Table& b = whole.tables[t];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.class_index, b.class_index);
        EXPECT_EQ(a.lead, b.lead);
        EXPECT_EQ(a.group_width, b.group_width);
        EXPECT_EQ(a.group_count, b.group_count);
        EXPECT_EQ(a.row_count, b.row_count);
        EXPECT_EQ(a.page_count, b.page_count);
    }
}

}  // namespace
}  // namespace kotena
