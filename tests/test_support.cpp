/*
 * Turns fixture text into score files, runs them through the real processing in a throwaway folder
 * and compares report bytes. Fixtures are written in UTF-8 and become CP932 on the way in; a
 * mismatch is turned back into UTF-8 for its message. Golden cases are found by scanning
 * tests/golden, and their input takes the same path through processed_store as text made up in a
 * test. Most trouble is recorded as a non-fatal failure and a value is still returned, so the
 * calling test runs on.
 */
#include "test_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/processing.h"
#include "platform/cp932.h"

namespace kotena::test {

std::string sj(std::string_view utf8) {
    auto converted = utf8_to_cp932(utf8);
    EXPECT_TRUE(converted.has_value()) << "not encodable in CP932: " << utf8;
    // The failed expectation does not end the test, so an empty string stands in for text that
    // could not be encoded.
    return converted.value_or(std::string());
}

std::string sj_lines(const std::vector<std::string>& utf8_lines) {
    std::string out;
    for (const std::string& line : utf8_lines) out += sj(line) + "\r\n";
    return out;
}

std::string random_score_file(std::mt19937& random, const Random_file_shape& shape) {
    // Both ends count: draw(1, 3) takes the random number modulo 3, which is 0..2, and adds 1. low
    // must not exceed high; with high = low - 1 the modulus would be zero.
    const auto draw = [&random](int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    const int subjects = shape.subjects > 0 ? shape.subjects : draw(1, MAX_SUBJECTS);
    const int classes = shape.classes > 0 ? shape.classes : draw(1, MAX_CLASSES);
    const int first_class = draw(shape.lowest_first_class, shape.highest_first_class);
    std::string file = "F,KOTENA\r\n%,random\r\n#,c,n,name";
    // The empty fields stand where student rows have class, number and name, so the first mark
    // falls under the first subject.
    std::string marks = "m,,,", weights = "!,,,";
    std::vector<int> full(static_cast<size_t>(subjects), 100);
    for (int s = 0; s < subjects; ++s) {
        file += ",s" + std::to_string(s);
        if (!shape.marks_and_weights) continue;
        full[static_cast<size_t>(s)] = draw(50, 200);
        marks += "," + std::to_string(full[static_cast<size_t>(s)]);
        weights += "," + std::to_string(draw(0, 3));
    }
    file += "\r\n";
    if (shape.marks_and_weights) file += marks + "\r\n" + weights + "\r\n";
    for (int k = 0; k < classes; ++k) {
        const int size = draw(1, shape.largest_class);
        for (int n = 1; n <= size; ++n) {
            file += "$," + std::to_string(first_class + k) + "," + std::to_string(n) + ",student" + std::to_string(n);
            for (int s = 0; s < subjects; ++s) {
                // One roll decides both exceptions: 1 gives NOT_TAKEN and 2 gives NO_SCORE, so at
                // 25 each replaces about one score in 25.
                const int r = draw(1, shape.missing_one_in);
                // The few scores end at 50, which fits even the lowest full mark drawn above.
                const int score = shape.few_scores ? draw(0, 5) * 10 : draw(0, full[static_cast<size_t>(s)]);
                file += "," + std::to_string(r == 1 ? NOT_TAKEN : r == 2 ? NO_SCORE : score);
            }
            file += "\r\n";
        }
    }
    return file;
}

Temp_dir::Temp_dir() {
    // mkdtemp replaces the six X in place, so it needs a writable string, which holds the folder's
    // real name only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "kotena-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
    root_ = pattern;
}

Temp_dir::~Temp_dir() {
    // Filesystem errors go into this code, as an exception leaving a destructor would end the
    // program.
    std::error_code ignored;
    // Tests may make folders read-only; give write access back before removal.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root_, ignored);
}

// A file that cannot be opened reads as an empty string without a failure. golden_settings relies
// on this, since settings.txt is optional.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

Run_settings settings_with(std::string_view exam_utf8, std::string_view grade_utf8, int subjects_per_page,
                           int classes_per_page) {
    Run_settings settings{};
    copy_cut(settings.exam_name, sizeof settings.exam_name, sj(exam_utf8));
    copy_cut(settings.grade_label, sizeof settings.grade_label, sj(grade_utf8));
    settings.subjects_per_page = subjects_per_page;
    settings.classes_per_page = classes_per_page;
    return settings;
}

Run_settings default_settings() { return settings_with("前期中間試験", "１年", 15, 7); }

// The input and the log exist only during this call. log is declared after dir, so it is destroyed
// before its folder is removed.
std::unique_ptr<Score_store> processed_store(std::string_view score_file_bytes, const Run_settings& settings) {
    Temp_dir dir;
    const std::string path = dir.path("scores.csv");
    write_file(path, score_file_bytes);
    auto store = allocate_store();
    store->settings = settings;
    Error_log log(dir.path("Error.txt"));
    const Process_result result = process_score_file(*store, score_file_at(path), log);
    EXPECT_EQ(result, Process_result::processed) << "faults: " << read_file(dir.path("Error.txt"));
    return store;
}

std::string golden(const std::string& relative) {
    const std::string path = std::string(KOTENA_SOURCE_DIR) + "/tests/golden/" + relative;
    // Without this check a missing file would read as empty and show up merely as different bytes.
    EXPECT_TRUE(file_exists(path)) << "missing golden file " << path;
    return read_file(path);
}

::testing::AssertionResult same_bytes(std::string_view expected, std::string_view actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    size_t offset = 0;
    while (offset < expected.size() && offset < actual.size() && expected[offset] == actual[offset]) ++offset;
    // The search starts one byte before the difference, so a differing line feed belongs to the
    // line it ends. With expected "a\nbc" and actual "a\nbd" the offset is 3, the line feed is
    // found at 1, the line starts at 2 and its number is 2.
    const size_t line_start_e = expected.rfind('\n', offset == 0 ? 0 : offset - 1);
    const size_t from = (line_start_e == std::string_view::npos || offset == 0) ? 0 : line_start_e + 1;
    int line = 1;
    for (size_t i = 0; i < from; ++i) line += expected[i] == '\n';
    // Both texts are equal before the offset, and the line start does not lie past it, so one
    // start serves both.
    auto line_at = [from](std::string_view text) {
        if (from > text.size()) return std::string("(end)");
        const size_t end = text.find('\n', from);
        return cp932_to_utf8(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    };
    return ::testing::AssertionFailure() << "first difference at byte " << offset << ", line " << line
                                         << "\n  expected: [" << line_at(expected) << "]\n  actual:   ["
                                         << line_at(actual) << "]\n  sizes: expected " << expected.size() << ", actual "
                                         << actual.size();
}

}  // namespace kotena::test

namespace kotena::test {

namespace {

std::string mode_folder(Cohort_mode mode) { return mode == Cohort_mode::grade ? "grade" : "track"; }

}  // namespace

// A folder is a case only if it holds input.csv. A missing golden folder gives an empty list, not
// an error, so a suite should check that it compared something.
std::vector<Golden_case> golden_cases() {
    std::vector<Golden_case> cases;
    const std::filesystem::path root = std::filesystem::path(KOTENA_SOURCE_DIR) / "tests" / "golden";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(root, ignored))
        if (entry.is_directory() && std::filesystem::exists(entry.path() / "input.csv"))
            cases.push_back({entry.path().filename().string(), entry.path().string(),
                             std::filesystem::exists(entry.path() / "Error.txt")});
    // Directory order is unspecified; sorting runs the cases in the same order everywhere.
    std::sort(cases.begin(), cases.end(), [](const Golden_case& a, const Golden_case& b) { return a.name < b.name; });
    return cases;
}

Run_settings golden_settings(const Golden_case& golden_case) {
    std::string exam = "前期中間試験", grade = "１年";
    int subjects_per_page = 15, classes_per_page = 7;
    std::istringstream settings(read_file(golden_case.dir + "/settings.txt"));
    for (std::string line; std::getline(settings, line);) {
        // getline leaves the CR of a CR LF file, which would otherwise become part of the exam
        // name or grade.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // The cut is at the first equals sign, so exam=a=b sets the exam name to a=b.
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "exam")
            exam = value;
        else if (key == "grade")
            grade = value;
        else if (key == "subjects_per_page")
            subjects_per_page = std::stoi(value);
        else if (key == "classes_per_page")
            classes_per_page = std::stoi(value);
        else
            ADD_FAILURE() << golden_case.name << ": unknown setting " << key;
    }
    return settings_with(exam, grade, subjects_per_page, classes_per_page);
}

std::unique_ptr<Score_store> golden_store(const Golden_case& golden_case) {
    return processed_store(read_file(golden_case.dir + "/input.csv"), golden_settings(golden_case));
}

std::vector<std::string> golden_expected_names(const Golden_case& golden_case, Cohort_mode mode) {
    std::vector<std::string> names;
    // A missing mode folder sets this code and yields no entries, where the overload without it
    // would throw.
    std::error_code ignored;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(golden_case.dir) / mode_folder(mode), ignored))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string golden_expected(const Golden_case& golden_case, Cohort_mode mode, const std::string& name) {
    return read_file(golden_case.dir + "/" + mode_folder(mode) + "/" + name);
}

// Renders the whole format and picks one report by position, so the values of Report_place must
// follow the order in which render_reports returns them.
std::string report_bytes(const Score_store& store, Cohort_mode mode, Output_format format, Report_place place) {
    return std::move(render_reports(store, mode, format)[static_cast<size_t>(place)].bytes);
}

}  // namespace kotena::test
