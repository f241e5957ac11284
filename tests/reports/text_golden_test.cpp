// Every golden case, in both cohort modes, against the text reports and the
// roster export: each expected file named as one of them must match to the byte.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "reports/writers.h"
#include "test_support.h"

namespace kotena {
namespace {

using Writer = std::function<std::string(const Score_store&, Cohort_mode)>;

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The writer of an expected file's name in a mode; empty for the files of
// the other formats.
Writer writer_for(const std::string& name, Cohort_mode mode) {
    if (name == "平均TXT.txt") return write_averages_text;
    if (name == "学級TXT.txt") return write_class_reports_text;
    if (name == "Kotena3.dat") return write_roster;
    if (name == (mode == Cohort_mode::grade ? "学年TXT.txt" : "類型TXT.txt")) return write_cohort_list_text;
    if (ends_with(name, "TXT.txt")) ADD_FAILURE() << name << " is not a text report of this cohort mode";
    return {};
}

TEST(text_golden_test, every_case_matches_its_expected_text_reports) {
    int compared = 0;
    for (const test::Golden_case& golden_case : test::golden_cases()) {
        std::unique_ptr<Score_store> store;
        for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track}) {
            for (const std::string& name : test::golden_expected_names(golden_case, mode)) {
                SCOPED_TRACE(golden_case.name + "/" + (mode == Cohort_mode::grade ? "grade/" : "track/") + name);
                const Writer writer = writer_for(name, mode);
                if (!writer) continue;
                if (!store) store = test::golden_store(golden_case);
                EXPECT_TRUE(test::same_bytes(test::golden_expected(golden_case, mode, name), writer(*store, mode)));
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 0) << "no expected text report in tests/golden";
}

}  // namespace
}  // namespace kotena
