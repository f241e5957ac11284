// The CSV reports of a run, read back by Python's csv module: every record
// has the field count of its layout.
#include <sys/wait.h>

#include <cstdlib>

#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

std::string class_sizes(const Score_store& store) {
    std::string sizes;
    for (int k = 1; k <= store.class_count; ++k)
        sizes += (k > 1 ? "," : "") + std::to_string(store.classes[static_cast<size_t>(k)].size);
    return sizes;
}

bool python_available() { return std::system("python3 -c pass > /dev/null 2>&1") == 0; }

// Writes the three CSV reports of both cohort modes into a temporary folder and
// lets the script read them back; with `names` (UTF-8, in score-file order) it
// also finds each name of the class tallies exactly as stored.
void expect_field_counts(const std::string& score_file, const Run_settings& settings,
                         const std::vector<std::string>& names = {}) {
    const std::string script = std::string(KOTENA_SOURCE_DIR) + "/tests/reports/csv_field_counts.py";
    const auto store = test::processed_store(score_file, settings);
    for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track}) {
        const bool grade = mode == Cohort_mode::grade;
        test::Temp_dir dir;
        for (const Report_file& report : render_reports(*store, mode, Output_format::csv))
            test::write_file(dir.path(report.name), report.bytes);
        std::string command = "python3 '" + script + "' '" + dir.root() + "' " + (grade ? "grade" : "track") + " " +
                              std::to_string(settings.subjects_per_page) + " " +
                              std::to_string(settings.classes_per_page) + " " + std::to_string(store->subject_count) +
                              " " + class_sizes(*store);
        if (!names.empty()) {
            std::string lines;
            for (const std::string& name : names) lines += name + "\n";
            test::write_file(dir.path("names.txt"), lines);
            command += " '" + dir.path("names.txt") + "'";
        }
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    }
}

TEST(csv_field_counts_test, demo_reports_read_back_with_the_fields_of_their_layout) {
    if (!python_available()) GTEST_SKIP() << "python3 is missing";
    const std::string demo = test::read_file(std::string(KOTENA_SOURCE_DIR) + "/samples/demo.csv");
    // The window's paging, and one that gives every table full and remainder pages.
    expect_field_counts(demo, test::default_settings());
    expect_field_counts(demo, test::settings_with("前期中間試験", "１年", 4, 3));
}

// A double quote inside a quoted cell is doubled, so a reader finds the name
// whole and every record keeps its fields; the exam name's quotes too.
TEST(csv_field_counts_test, names_with_double_quotes_read_back_exactly) {
    if (!python_available()) GTEST_SKIP() << "python3 is missing";
    const std::vector<std::string> names = {"生徒\"Ａ\"", "\"", "a\"\"b", "\"引用\"", "ｶﾞｸ\"ﾊﾟ"};
    std::string file = "F,KOTENA\r\n" + test::sj("#,組,番,氏名,国\"語,数学") + "\r\n";
    for (size_t i = 0; i < names.size(); ++i)
        file += "$," + std::to_string(i < 3 ? 1 : 2) + "," + std::to_string(i + 1) + "," + test::sj(names[i]) + "," +
                std::to_string(40 + 10 * i) + (i == 1 ? ",999" : ",70") + "\r\n";
    expect_field_counts(file, test::settings_with("期末\"特別\"", "１年", 15, 7), names);
}

// 13 classes numbered 48 to 60, the first of 51 students, 25 subjects with
// electives and absences: the largest tables the writers meet.
std::string largest_score_file() {
    std::string file = "F,KOTENA\r\n#,組,番,氏名";
    for (int s = 0; s < MAX_SUBJECTS; ++s) file += ",S" + std::to_string(s);
    file += "\r\n";
    int i = 0;
    for (int k = 1; k <= MAX_CLASSES; ++k)
        for (int number = 1; number <= (k == 1 ? MAX_CLASS_SIZE : 45); ++number, ++i) {
            file += "$," + std::to_string(47 + k) + "," + std::to_string(number) + "," + test::sj("生徒") +
                    std::to_string(i);
            for (int s = 0; s < MAX_SUBJECTS; ++s) {
                const int code = (i * 7 + s * 13) % 60;
                file += "," + std::to_string(code == 0 ? 888 : code == 1 && i % 9 == 0 ? 999 : (i * 31 + s * 17) % 101);
            }
            file += "\r\n";
        }
    return file;
}

TEST(csv_field_counts_test, reports_at_the_limits_read_back_with_the_fields_of_their_layout) {
    if (!python_available()) GTEST_SKIP() << "python3 is missing";
    const std::string file = largest_score_file();
    expect_field_counts(file, test::settings_with("前期中間試験", "１年", 20, 12));
    expect_field_counts(file, test::settings_with("前期中間試験", "１年", 1, 1));
}

}  // namespace
}  // namespace kotena
