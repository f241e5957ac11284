// Every expected .csv file of every golden case, in both cohort modes,
// against the CSV writers.
#include "reports/writers.h"
#include "test_support.h"

namespace kotena {
namespace {

using Writer = std::string (*)(const Score_store&, Cohort_mode);

// The writer whose report carries `name` in `mode`; nullptr for any other name.
Writer csv_writer_named(const std::string& name, Cohort_mode mode) {
    if (name == "平均CSV.csv") return write_averages_csv;
    if (name == "学級CSV.csv") return write_class_reports_csv;
    // The cohort list is the one report whose name depends on the mode, so the 学年 name under track
    // gives nullptr, and the test reports it as a failure.
    if (name == (mode == Cohort_mode::grade ? "学年CSV.csv" : "類型CSV.csv")) return write_cohort_list_csv;
    return nullptr;
}

// The size check comes first because compare would throw on a name shorter than four characters; a
// bare ".csv" does not count either.
bool is_csv(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".csv") == 0; }

TEST(csv_golden_test, every_expected_csv_file_matches_its_writer) {
    int compared = 0;
    for (const test::Golden_case& golden_case : test::golden_cases()) {
        // Filled at the first CSV file that has a writer and then shared by both modes, so a case
        // without such files is never loaded.
        std::unique_ptr<Score_store> store;
        for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track}) {
            for (const std::string& name : test::golden_expected_names(golden_case, mode)) {
                if (!is_csv(name)) continue;
                SCOPED_TRACE(golden_case.name + (mode == Cohort_mode::grade ? "/grade/" : "/track/") + name);
                const Writer writer = csv_writer_named(name, mode);
                if (writer == nullptr) {
                    ADD_FAILURE() << "no CSV report of this mode has this name";
                    continue;
                }
                if (!store) store = test::golden_store(golden_case);
                EXPECT_TRUE(test::same_bytes(test::golden_expected(golden_case, mode, name), writer(*store, mode)));
                ++compared;
            }
        }
    }
    // Without this check, an empty or misplaced golden folder would let the test pass with nothing
    // compared.
    EXPECT_GT(compared, 0) << "no golden CSV file found under tests/golden";
}

}  // namespace
}  // namespace kotena
