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

std::string random_file(std::mt19937& random) {
    const int subjects = 1 + static_cast<int>(random() % 25);
    const int classes = 1 + static_cast<int>(random() % 13);
    const int first_class = static_cast<int>(random() % 70) - 5;
    std::string file = "F,KOTENA\r\n#,c,n,name";
    std::string marks = "m,,,", weights = "!,,,";
    std::vector<int> full(static_cast<size_t>(subjects));
    for (int s = 0; s < subjects; ++s) {
        full[static_cast<size_t>(s)] = 50 + static_cast<int>(random() % 151);
        file += ",s" + std::to_string(s);
        marks += "," + std::to_string(full[static_cast<size_t>(s)]);
        weights += "," + std::to_string(random() % 4);
    }
    file += "\r\n" + marks + "\r\n" + weights + "\r\n";
    for (int k = 0; k < classes; ++k) {
        const int size = 1 + static_cast<int>(random() % 46);
        for (int n = 1; n <= size; ++n) {
            file += "$," + std::to_string(first_class + k) + "," + std::to_string(n) + ",student" + std::to_string(n);
            for (int s = 0; s < subjects; ++s) {
                const unsigned r = random() % 30;
                file += "," + std::to_string(r == 0 ? 888 : r == 1 ? 999 : static_cast<int>(random() % (full[static_cast<size_t>(s)] + 1)));
            }
            file += "\r\n";
        }
    }
    return file;
}

TEST(cohort_mode_test, the_mode_changes_only_the_wording) {
    std::mt19937 random(2026);
    for (int round = 0; round < 6; ++round) {
        const auto store = test::processed_store(random_file(random), test::settings_with("学年末試験", "２年", 1 + round * 3, 1 + round * 2));
        for (Output_format format : {Output_format::latex, Output_format::csv, Output_format::text}) {
            const auto grade = render_reports(*store, Cohort_mode::grade, format);
            const auto track = render_reports(*store, Cohort_mode::track, format);
            for (size_t i = 0; i < grade.size(); ++i)
                EXPECT_EQ(cp932_to_utf8(grade[i].bytes), as_grade_wording(track[i].bytes)) << grade[i].name;
        }
        EXPECT_EQ(render_roster(*store, Cohort_mode::grade).bytes, test::sj(as_grade_wording(render_roster(*store, Cohort_mode::track).bytes)));
    }
}

}  // namespace
}  // namespace kotena
