// Switching between 学年 and 類型 changes the wording of the reports and
// nothing else: with the mode words mapped back, every report is the same.
#include <random>

#include "platform/cp932.h"
#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The 類型 wording mapped onto the 学年 wording, longest forms first.
std::string as_grade_wording(const std::string& cp932) {
    std::string text = cp932_to_utf8(cp932);
    for (const char* from : {"類型", "類計"}) text = replace_all(text, from, "学年");
    for (const char* from : {"類 型", "類 計"}) text = replace_all(text, from, "学 年");
    text = replace_all(text, "類　型", "学　年");
    return replace_all(text, "類", "年");
}

TEST(cohort_mode_test, the_mode_changes_only_the_wording) {
    std::mt19937 random(2026);
    test::Random_file_shape shape;
    shape.marks_and_weights = true;
    shape.lowest_first_class = -5;
    shape.highest_first_class = 64;
    shape.missing_one_in = 30;
    for (int round = 0; round < 6; ++round) {
        const auto store =
            test::processed_store(test::random_score_file(random, shape),
                                  test::settings_with("学年末試験", "２年", 1 + round * 3, 1 + round * 2));
        for (Output_format format : {Output_format::latex, Output_format::csv, Output_format::text}) {
            const auto grade = render_reports(*store, Cohort_mode::grade, format);
            const auto track = render_reports(*store, Cohort_mode::track, format);
            for (size_t i = 0; i < grade.size(); ++i)
                EXPECT_EQ(cp932_to_utf8(grade[i].bytes), as_grade_wording(track[i].bytes)) << grade[i].name;
        }
        EXPECT_EQ(render_roster(*store, Cohort_mode::grade).bytes,
                  test::sj(as_grade_wording(render_roster(*store, Cohort_mode::track).bytes)));
    }
}

}  // namespace
}  // namespace kotena
