// Every golden case in both cohort modes: each expected file must be one of
// the reports the program writes in that mode (any format, or the roster
// export) and match it to the byte.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

// Every file the program can write for a store in a mode, by name.
std::map<std::string, std::string> all_reports(const Score_store& store, Cohort_mode mode) {
    std::map<std::string, std::string> reports;
    for (Output_format format : {Output_format::latex, Output_format::csv, Output_format::text})
        for (Report_file& report : render_reports(store, mode, format)) reports[report.name] = std::move(report.bytes);
    Report_file roster = render_roster(store, mode);
    reports[roster.name] = std::move(roster.bytes);
    return reports;
}

TEST(golden_test, every_case_matches_its_expected_reports) {
    int compared = 0;
    for (const test::Golden_case& golden_case : test::golden_cases()) {
        const std::unique_ptr<Score_store> store = test::golden_store(golden_case);
        for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track}) {
            const auto reports = all_reports(*store, mode);
            for (const std::string& name : test::golden_expected_names(golden_case, mode)) {
                SCOPED_TRACE(golden_case.name + (mode == Cohort_mode::grade ? "/grade/" : "/track/") + name);
                const auto report = reports.find(name);
                if (report == reports.end()) {
                    ADD_FAILURE() << "no report of this name is written in this cohort mode";
                    continue;
                }
                EXPECT_TRUE(test::same_bytes(test::golden_expected(golden_case, mode, name), report->second));
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 0) << "no expected report in tests/golden";
}

}  // namespace
}  // namespace kotena
