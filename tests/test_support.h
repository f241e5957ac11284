// Shared helpers of the test suites: temporary folders, CP932 fixtures, a
// processed store from score-file text, and byte comparison of reports.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/score_store.h"

namespace kotena::test {

// CP932 bytes of UTF-8 text (fails the test when not encodable).
std::string sj(std::string_view utf8);

// CP932 text of the UTF-8 lines, each ended by CR LF: a score file.
std::string sj_lines(const std::vector<std::string>& utf8_lines);

// The shape of a random sound score file; a count of 0 is drawn at random
// (1..13 classes, 1..25 subjects).
struct Random_file_shape {
    int classes = 0;
    int subjects = 0;
    int largest_class = 46;                                // class sizes are drawn from 1..largest_class
    int lowest_first_class = 0, highest_first_class = 19;  // the first class number
    bool marks_and_weights = false;                        // m and ! rows: full marks 50..200, weights 0..3
    bool few_scores = false;                               // scores only 0, 10 .. 50, for many ties
    int missing_one_in = 25;                               // 888 and 999 each stand for one score in this many
};

// A score file that processes clean: classes in order without gaps, scores
// within the full marks, electives and absences here and there.
std::string random_score_file(std::mt19937& random, const Random_file_shape& shape = {});

// A fresh folder under the system's temp folder, removed with its content.
class Temp_dir {
public:
    Temp_dir();
    ~Temp_dir();
    Temp_dir(const Temp_dir&) = delete;
    Temp_dir& operator=(const Temp_dir&) = delete;
    const std::string& root() const { return root_; }
    std::string path(const std::string& name) const { return root_ + "/" + name; }

private:
    std::string root_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, std::string_view bytes);
bool file_exists(const std::string& path);

// Settings as the window starts: 前期中間試験, １年, 15 subjects, 7 classes.
Run_settings default_settings();
Run_settings settings_with(std::string_view exam_utf8, std::string_view grade_utf8, int subjects_per_page,
                           int classes_per_page);

// Processes a score file given as CP932 bytes and expects a clean run.
std::unique_ptr<Score_store> processed_store(std::string_view score_file_bytes,
                                             const Run_settings& settings = default_settings());

// Reads tests/golden/<relative> as bytes.
std::string golden(const std::string& relative);

// Equal bytes, or a failure naming the first differing line (as UTF-8),
// its line number and the byte offset.
::testing::AssertionResult same_bytes(std::string_view expected, std::string_view actual);

}  // namespace kotena::test

#include <vector>

#include "reports/reports.h"

namespace kotena::test {

// A golden case: tests/golden/<name>/ with
//   NOTE.md       what the case shows
//   input.csv     the score file (CP932, CR LF)
//   settings.txt  optional UTF-8 lines: exam=, grade=, subjects_per_page=, classes_per_page=
//   grade/, track/  the expected reports of each cohort mode, named as the program names them
//   Error.txt     instead of reports: the log a run of input.csv writes (entries name input.csv)
struct Golden_case {
    std::string name;
    std::string dir;
    bool faulty = false;  // has an expected Error.txt
};

std::vector<Golden_case> golden_cases();
Run_settings golden_settings(const Golden_case& golden_case);
std::unique_ptr<Score_store> golden_store(const Golden_case& golden_case);
// Names of the expected files of a mode (UTF-8), sorted; empty when the case has none.
std::vector<std::string> golden_expected_names(const Golden_case& golden_case, Cohort_mode mode);
std::string golden_expected(const Golden_case& golden_case, Cohort_mode mode, const std::string& name);

// The reports of a format in the order the programs write them.
enum class Report_place { cohort_list = 0, averages = 1, class_reports = 2 };
// One of them as the programs make it (render_reports).
std::string report_bytes(const Score_store& store, Cohort_mode mode, Output_format format, Report_place place);

}  // namespace kotena::test
