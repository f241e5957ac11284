// Every golden case in both cohort modes: each expected file must be one of
// the reports the program writes in that mode (any format, the roster
// export, or the analysis) and match it to the byte.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "data/processing.h"
#include "data/score_file_opening.h"
#include "platform/cp932.h"
#include "platform/text_encoding.h"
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
    for (Report_file& report : render_analysis(store, mode)) reports[report.name] = std::move(report.bytes);
    return reports;
}

TEST(golden_test, every_case_matches_its_expected_reports) {
    int compared = 0;
    for (const test::Golden_case& golden_case : test::golden_cases()) {
        if (golden_case.faulty) continue;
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

// The samples and every golden input saved as UTF-8, with and without the
// byte-order mark, as LibreOffice and Excel save them: the same reports, to
// the byte, in every format and mode.
TEST(golden_test, utf8_copies_give_the_reports_of_the_shift_jis_files) {
    struct Input {
        std::string name;
        std::string bytes;
        Run_settings settings;
    };
    const std::string samples = std::string(KOTENA_SOURCE_DIR) + "/samples/";
    std::vector<Input> inputs = {
        {"samples/demo.csv", test::read_file(samples + "demo.csv"), test::default_settings()},
        {"samples/manual.csv", test::read_file(samples + "manual.csv"), test::default_settings()},
    };
    for (const test::Golden_case& golden_case : test::golden_cases())
        if (!golden_case.faulty)
            inputs.push_back({"tests/golden/" + golden_case.name, test::read_file(golden_case.dir + "/input.csv"),
                              test::golden_settings(golden_case)});
    test::Temp_dir dir;
    for (const Input& input : inputs) {
        const std::string utf8 = cp932_to_utf8(input.bytes);
        // A copy that holds other text, or no character beyond ASCII, would show nothing.
        ASSERT_EQ(utf8_to_cp932(utf8), std::optional<std::string>(input.bytes)) << input.name;
        ASSERT_NE(utf8, input.bytes) << input.name;
        const std::unique_ptr<Score_store> original = test::processed_store(input.bytes, input.settings);
        for (const std::string& copy : {utf8, std::string(UTF8_BOM) + utf8}) {
            SCOPED_TRACE(input.name + (copy == utf8 ? " as UTF-8" : " as UTF-8 with a BOM"));
            test::write_file(dir.path("scores.csv"), copy);
            EXPECT_EQ(open_score_file(dir.path("scores.csv"), Folder_rule::stay).outcome,
                      Score_file_opening::Outcome::score_file);
            const std::unique_ptr<Score_store> store = test::processed_store(copy, input.settings);
            for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track}) {
                const auto expected = all_reports(*original, mode);
                const auto reports = all_reports(*store, mode);
                ASSERT_EQ(reports.size(), expected.size());
                for (const auto& [name, bytes] : expected) {
                    const auto report = reports.find(name);
                    ASSERT_NE(report, reports.end()) << name;
                    EXPECT_TRUE(test::same_bytes(bytes, report->second)) << name;
                }
            }
        }
    }
}

// A faulty file logs its entries, to the byte, whether it is saved as
// Shift-JIS or as UTF-8: line lengths and scores count as the same CP932 text.
TEST(golden_test, every_faulty_case_logs_its_expected_entries) {
    int compared = 0;
    for (const test::Golden_case& golden_case : test::golden_cases()) {
        if (!golden_case.faulty) continue;
        const std::string input = test::read_file(golden_case.dir + "/input.csv");
        const std::string utf8 = cp932_to_utf8(input);
        ASSERT_EQ(utf8_to_cp932(utf8), std::optional<std::string>(input)) << golden_case.name;
        for (const std::string& copy : {input, utf8, std::string(UTF8_BOM) + utf8}) {
            SCOPED_TRACE(golden_case.name + (copy == input ? "" : copy == utf8 ? " as UTF-8" : " as UTF-8 with a BOM"));
            test::Temp_dir dir;
            test::write_file(dir.path("input.csv"), copy);
            auto store = allocate_store();
            store->settings = test::golden_settings(golden_case);
            Error_log log(dir.path("Error.txt"));
            EXPECT_EQ(process_score_file(*store, score_file_at(dir.path("input.csv")), log), Process_result::faults);
            EXPECT_TRUE(test::same_bytes(test::read_file(golden_case.dir + "/Error.txt"),
                                         test::read_file(dir.path("Error.txt"))));
            ++compared;
        }
    }
    EXPECT_GT(compared, 0) << "no faulty case in tests/golden";
}

}  // namespace
}  // namespace kotena
