// Reports written to their files as they are made, a chunk at a time: the
// bytes on disk are those of the reports made whole in memory, for reports
// many times the stream's chunk.
#include <gtest/gtest.h>

#include <random>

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
            const std::array<Report_file, 3> whole = render_reports(*store, mode, format);
            for (size_t i = 0; i < plans.size(); ++i) {
                SCOPED_TRACE(plans[i].name);
                EXPECT_EQ(whole[i].name, plans[i].name);
                EXPECT_EQ(read_file(dir.path(plans[i].name)), whole[i].bytes);
                if (i == 2) {
                    EXPECT_GT(whole[i].bytes.size(), size_t{2} << 16) << "the class reports span several chunks";
                }
            }
            EXPECT_EQ(read_file(dir.path("Kotena3.dat")), render_roster(*store, mode).bytes);
        }
}

}  // namespace
}  // namespace kotena
