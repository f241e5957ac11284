// The CSV reports of the demo score file, read back by Python's csv module:
// every record has the field count of its layout.
#include <sys/wait.h>

#include <cstdlib>

#include "reports/writers.h"
#include "test_support.h"

namespace kotena {
namespace {

std::string class_sizes(const Score_store& store) {
    std::string sizes;
    for (int k = 1; k <= store.class_count; ++k)
        sizes += (k > 1 ? "," : "") + std::to_string(store.classes[static_cast<size_t>(k)].size);
    return sizes;
}

TEST(csv_field_counts_test, demo_reports_read_back_with_the_fields_of_their_layout) {
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is missing";
    const std::string demo = test::read_file(std::string(KOTENA_SOURCE_DIR) + "/samples/demo.csv");
    const std::string script = std::string(KOTENA_SOURCE_DIR) + "/tests/reports/csv_field_counts.py";
    // The window's paging, and one that gives every table full and remainder pages.
    for (const Run_settings& settings : {test::default_settings(), test::settings_with("前期中間試験", "１年", 4, 3)}) {
        const auto store = test::processed_store(demo, settings);
        for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track}) {
            const bool grade = mode == Cohort_mode::grade;
            test::Temp_dir dir;
            test::write_file(dir.path("平均CSV.csv"), write_averages_csv(*store, mode));
            test::write_file(dir.path(grade ? "学年CSV.csv" : "類型CSV.csv"), write_cohort_list_csv(*store, mode));
            test::write_file(dir.path("学級CSV.csv"), write_class_reports_csv(*store, mode));
            const std::string command = "python3 '" + script + "' '" + dir.root() + "' " + (grade ? "grade" : "track") +
                                        " " + std::to_string(settings.subjects_per_page) + " " +
                                        std::to_string(settings.classes_per_page) + " " +
                                        std::to_string(store->subject_count) + " " + class_sizes(*store);
            const int status = std::system(command.c_str());
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        }
    }
}

}  // namespace
}  // namespace kotena
