// Runs the real kotena-batch binary: exit status, Error.txt and messages.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "pdf_reading.h"
#include "platform/cp932.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::read_file;
using test::sj_lines;
using test::Temp_dir;
using test::write_file;

struct Batch_result {
    // The exit status, or -1 if the run could not be started or did not end by exiting. Through a
    // shell, a program killed by a signal may show as 128 plus the signal's number instead.
    int status;
    std::string out;
    std::string err;
};

// The arguments are pasted into a shell command as they are, so one string can hold several
// options and its own quoting. Callers put paths in single quotes, and such a path can't hold a
// single quote itself. Relative names are looked up in the test's working directory, not in the
// temporary one. The output files are overwritten by the next run in the same folder.
Batch_result run_batch(const Temp_dir& dir, const std::string& args) {
    const std::string command = std::string("'") + KOTENA_BATCH_PATH + "' " + args + " >'" + dir.path("stdout") +
                                "' 2>'" + dir.path("stderr") + "'";
    // std::system returns a wait status, not the exit status, so it must be taken apart with the W
    // macros before it can be compared.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(dir.path("stdout")), read_file(dir.path("stderr"))};
}

// The same without a shell, for paths that no quoting would carry intact.
Batch_result run_batch_argv(const Temp_dir& dir, const std::vector<std::string>& args) {
    // The array borrows the strings of args, which outlive the call. posix_spawn takes pointers to
    // non-const char, hence the casts, and finds the end of the array by the null pointer.
    std::vector<char*> argv = {const_cast<char*>(KOTENA_BATCH_PATH)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened in the child only, so the test's own output stays where it
    // was. The path is copied into the actions, so the temporary string may end with this
    // statement. Truncating keeps text of an earlier, longer run out of the result.
    posix_spawn_file_actions_addopen(&actions, 1, dir.path("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, dir.path("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // The current environment is handed on, which is how a variable set with setenv in a test
    // reaches the program. A failure comes back as the return value, not through errno.
    const int spawned = posix_spawn(&pid, KOTENA_BATCH_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int raw = 0;
    // Without a child that was started and waited for there is no status to decode, and the output
    // files might be those of an earlier run, so neither is read.
    if (spawned != 0 || ::waitpid(pid, &raw, 0) != pid) return {-1, "", ""};
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(dir.path("stdout")), read_file(dir.path("stderr"))};
}

// Two students of one class with two subjects. The first has the average (80 + 70) / 2 = 75, which
// the dump test looks for. A score of 999 is accepted, whereas 101 in another test is a fault.
const std::string clean_file = sj_lines({"F,KOTENA", "#,組,番,氏名,国,数", "$,1,1,甲,80,70", "$,1,2,乙,60,999"});

// Usage faults share status 3, apart from 1 for faults in the data, 2 for a file that can't be
// taken as a score file and 4 for output that can't be made.
TEST(batch_command_test, bad_usage_is_status_3_with_a_message) {
    Temp_dir dir;
    write_file(dir.path("s.csv"), clean_file);
    // Each entry breaks a rule of the command line: an unknown option or value, a paper size
    // without PDF, a missing or empty value, a switch given a value, no file or two files. Numbers
    // must be plain digits in range, so blanks, signs and a number too large for 64 bits are
    // refused. The subjects limit is met from both sides: 21 is refused here and 20 is accepted in
    // the test of the formats. The Korean grade label has no form in CP932.
    const char* cases[] = {
        "--format docx s.csv",
        "--cohort class s.csv",
        "--paper a4 s.csv",
        "--format pdf --paper b5 s.csv",
        "--paper b4 --format csv s.csv",
        "--paper a3 --format text --roster s.csv",
        "--format pdf --paper",
        "--subjects-per-page 21 s.csv",
        "--classes-per-page 0 s.csv",
        "--classes-per-page x s.csv",
        "--exam 一二三四五六七八九十一二三四五 s.csv",
        "--grade 한국 s.csv",
        "--unknown s.csv",
        "",
        "a.csv b.csv",
        "--out",
        "--out '' s.csv",
        "--out= s.csv",
        "--subjects-per-page ' 5' s.csv",
        "--subjects-per-page '5 ' s.csv",
        "--subjects-per-page=' 5' s.csv",
        "--classes-per-page +5 s.csv",
        "--classes-per-page -0 s.csv",
        "--classes-per-page '' s.csv",
        "--classes-per-page 99999999999999999999 s.csv",
        "--subjects-per-page=21 s.csv",
        "--format= s.csv",
        "--roster=yes s.csv",
        "--analysis=yes s.csv",
        "--unknown=1 s.csv",
    };
    for (const char* args : cases) {
        const Batch_result r = run_batch(dir, args);
        EXPECT_EQ(r.status, 3) << args;
        EXPECT_NE(r.err.find("kotena-batch: "), std::string::npos) << args;
    }
    // Help is no usage fault, although it too comes without a score file.
    EXPECT_EQ(run_batch(dir, "--help").status, 0);
}

// A readable file without the expected rows and a file that does not exist give the same status,
// so a caller can't tell them apart by it.
TEST(batch_command_test, a_file_that_is_no_score_file_is_status_2) {
    Temp_dir dir;
    write_file(dir.path("other.csv"), "a,b,c\r\n");
    EXPECT_EQ(run_batch(dir, "'" + dir.path("other.csv") + "'").status, 2);
    EXPECT_EQ(run_batch(dir, "'" + dir.path("missing.csv") + "'").status, 2);
}

TEST(batch_command_test, faults_go_to_error_txt_and_standard_error) {
    Temp_dir dir;
    write_file(dir.path("bad.csv"), sj_lines({"F,KOTENA", "#,組,番,氏名,国", "$,1,1,甲,101"}));
    std::filesystem::create_directory(dir.path("out"));
    // The old text is there to be replaced. The comparison below is with the whole file, so a log
    // that was appended to would fail it.
    write_file(dir.path("out/Error.txt"), "stale log from an earlier file");
    // The trash of a desktop lies under XDG_DATA_HOME. Pointing it into the temporary folder keeps
    // the replaced log out of the trash of whoever runs the tests.
    const std::string home = dir.path("home");
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    const Batch_result r = run_batch(dir, "--out '" + dir.path("out") + "' '" + dir.path("bad.csv") + "'");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(r.status, 1);
    // The log is CP932 with CR LF and begins with an empty line; the same message on standard
    // error is UTF-8 and ends in a bare line feed. Both forms are checked because they are encoded
    // separately.
    EXPECT_EQ(read_file(dir.path("out/Error.txt")), "\r\n" + test::sj("bad.csv 3 行目の得点が不適切である。") + "\r\n");
    EXPECT_NE(r.err.find("bad.csv 3 行目の得点が不適切である。\n"), std::string::npos);
}

// A long line or a mistyped score once gave reports of what was read before
// it, or of a score made up, with status 0.
TEST(batch_command_test, lost_lines_and_mistyped_scores_are_status_1_with_their_entries) {
    // Counts the cases that were really run. If no golden case were marked faulty, the loop would
    // skip them all and the test would pass without the check at its end.
    int runs = 0;
    for (const test::Golden_case& golden_case : test::golden_cases()) {
        if (!golden_case.faulty) continue;
        SCOPED_TRACE(golden_case.name);
        // A new folder for each case, so the listing below shows only what this run wrote. The
        // output folder itself is left for the program to create.
        Temp_dir dir;
        const Batch_result r =
            run_batch(dir, "--out '" + dir.path("out") + "' '" + golden_case.dir + "/input.csv" + "'");
        EXPECT_EQ(r.status, 1) << r.err;
        const std::string expected = read_file(golden_case.dir + "/Error.txt");
        EXPECT_TRUE(test::same_bytes(expected, read_file(dir.path("out/Error.txt"))));
        // Only the log is written.
        std::vector<std::string> written;
        // This form of the iterator throws if the folder is missing, so a run that made no folder
        // fails the test here.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path("out")))
            written.push_back(entry.path().filename().string());
        EXPECT_EQ(written, std::vector<std::string>{"Error.txt"});
        // Each entry on standard error too, as UTF-8, in order.
        size_t at = 0;
        // Cuts the log at each CR LF and passes over empty lines. For CR LF, A, CR LF the first
        // round has from = 0 and end = 0 and is skipped; the second has from = 2 and end = 3 and
        // yields A; the third search starts at 5, finds nothing and ends the loop.
        for (size_t from = 0, end = 0; (end = expected.find("\r\n", from)) != std::string::npos; from = end + 2) {
            if (end == from) continue;
            const std::string entry = cp932_to_utf8(expected.substr(from, end - from));
            // The search starts at the place of the previous entry, so an entry that appears only
            // before it is not found. This is what checks the order.
            at = r.err.find(entry + "\n", at);
            // Stops the test at the first lost entry, since a search starting from npos would
            // report all later ones as lost too.
            ASSERT_NE(at, std::string::npos) << entry << "\n" << r.err;
        }
        ++runs;
    }
    EXPECT_GT(runs, 0);
}

// Excel's "CSV UTF-8": the BOM hid the F row once; a character Shift-JIS
// cannot hold is a fault, shown on standard error as UTF-8.
TEST(batch_command_test, a_utf8_file_with_a_bom_is_processed_or_names_its_unencodable_character) {
    Temp_dir dir;
    // The byte order mark is a literal of its own because a hexadecimal escape takes in every hex
    // digit after it: joined to the next literal, \xBF would swallow the F of the first row.
    write_file(dir.path("good.csv"),
               "\xEF\xBB\xBF"
               "F,KOTENA\r\n#,組,番,氏名,国\r\n$,1,1,吉田,80\r\n");
    // The same file except for the first character of the name. That character lies outside the
    // Basic Multilingual Plane and has no Shift-JIS code, while the common form in the good file
    // has one.
    write_file(dir.path("bad.csv"),
               "\xEF\xBB\xBF"
               "F,KOTENA\r\n#,組,番,氏名,国\r\n$,1,1,𠮷田,80\r\n");
    const Batch_result good = run_batch(dir, "--dump --format text '" + dir.path("good.csv") + "'");
    EXPECT_EQ(good.status, 0) << good.err;
    // The name comes back as UTF-8 in the dump, so this covers both the reading of the file and
    // the conversion back for the terminal.
    EXPECT_NE(good.out.find("1: class 1, number 1, 吉田, status 0, average 80"), std::string::npos) << good.out;

    const Batch_result bad = run_batch(dir, "--format text '" + dir.path("bad.csv") + "'");
    EXPECT_EQ(bad.status, 1);
    // The log is CP932 and can't hold the character, so the message gives its code point. No
    // output folder was named, and the log lies beside the score file.
    EXPECT_EQ(read_file(dir.path("Error.txt")),
              "\r\n" + test::sj("bad.csv 3 行目の文字 U+20BB7 はシフトJISで表せない。") + "\r\n");
    EXPECT_NE(bad.err.find("bad.csv 3 行目の文字 U+20BB7 はシフトJISで表せない。\n"), std::string::npos) << bad.err;
}

// A ";" in a folder name once made the stale-log step trash the folder
// before it; no character of a name may reach past its own path.
TEST(batch_command_test, awkward_folder_and_file_names_touch_only_their_own_files) {
    // Each name holds something that a shell, a pattern, a list or an option parser would treat
    // specially: separators, quotes, wildcards, a leading dash, a line end. The last is not valid
    // UTF-8, so a path must be passed on as bytes and not converted.
    const std::string names[] = {"x;y", "a b", "q\"u'o", "st*r", "wh?t", "-lead", "new\nline", "\xff\xfe"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Temp_dir dir;
        const std::string folder = dir.path(name);
        std::filesystem::create_directories(folder);
        // What a split name would point at: the parts before a ";" or a line end.
        const std::string first = dir.path(name.substr(0, name.find_first_of(";\n")));
        // For "x;y" this makes "x", and for the name with a line end "new". A name with neither is
        // not cut, so the folder is the one made above; creating it again is no error, and its
        // keep file must survive in the output folder itself.
        std::filesystem::create_directories(first);
        write_file(first + "/keep", "keep");
        write_file(folder + "/Error.txt", "stale");
        write_file(folder + "/" + name + ".csv", clean_file);
        ::setenv("XDG_DATA_HOME", dir.path("home").c_str(), 1);
        // The spawning form is needed here because one of the names holds a single quote. Without
        // an output option, reports and log belong in the score file's own folder, whose name is
        // the awkward one.
        const Batch_result r = run_batch_argv(dir, {"--format", "text", folder + "/" + name + ".csv"});
        ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(read_file(first + "/keep"), "keep");
        // Together these two checks show that the run reached the right folder: the stale log is
        // gone from it and a report has come into it. The keep file alone would also survive a run
        // that did nothing.
        EXPECT_FALSE(test::file_exists(folder + "/Error.txt"));
        EXPECT_TRUE(test::file_exists(folder + "/平均TXT.txt"));
    }
}

TEST(batch_command_test, a_clean_file_is_processed_into_a_missing_output_folder) {
    Temp_dir dir;
    write_file(dir.path("s.csv"), clean_file);
    // Neither "new" nor "new/out" exists, so the program has to create more than one level.
    const Batch_result r = run_batch(dir, "--dump --out '" + dir.path("new/out") + "' '" + dir.path("s.csv") + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path("new/out")));
    EXPECT_NE(r.out.find("students 2, subjects 2, classes 1"), std::string::npos) << r.out;
    // The average is that of 80 and 70. The dump goes to standard output, which leaves standard
    // error for messages.
    EXPECT_NE(r.out.find("1: class 1, number 1, 甲, status 0, average 75"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace kotena

namespace kotena {
namespace {

// The whole set of files is compared, so a report too many fails as well as one too few.
TEST(batch_command_test, each_format_writes_its_three_reports_and_what_else_is_asked) {
    struct Case {
        const char* args;
        std::vector<std::string> files;
    };
    // Without options the format is LaTeX and the cohort is the year. The track cohort changes the
    // name of the cohort list only. Of two formats the last one counts. The roster adds one file,
    // and the analysis adds four, in CSV and PDF, whatever the format of the other reports. The
    // page limits are tried at 1 and at 20 subjects and 12 classes.
    const Case cases[] = {
        {"", {"平均TeX.tex", "学年TeX.tex", "学級TeX.tex"}},
        {"--format latex --cohort track", {"平均TeX.tex", "類型TeX.tex", "学級TeX.tex"}},
        {"--format csv", {"平均CSV.csv", "学年CSV.csv", "学級CSV.csv"}},
        {"--format csv --cohort track", {"平均CSV.csv", "類型CSV.csv", "学級CSV.csv"}},
        {"--format text", {"平均TXT.txt", "学年TXT.txt", "学級TXT.txt"}},
        {"--format text --cohort track --roster", {"Kotena3.dat", "平均TXT.txt", "類型TXT.txt", "学級TXT.txt"}},
        {"--format pdf", {"平均PDF.pdf", "学年PDF.pdf", "学級PDF.pdf"}},
        {"--format pdf --cohort track --roster", {"Kotena3.dat", "平均PDF.pdf", "類型PDF.pdf", "学級PDF.pdf"}},
        {"--format pdf --format csv", {"平均CSV.csv", "学年CSV.csv", "学級CSV.csv"}},
        {"--format csv --format pdf", {"平均PDF.pdf", "学年PDF.pdf", "学級PDF.pdf"}},
        {"--format=csv --cohort=track --exam=後期期末試験 --grade=２年", {"平均CSV.csv", "類型CSV.csv", "学級CSV.csv"}},
        {"--format text --subjects-per-page 20 --classes-per-page 12", {"平均TXT.txt", "学年TXT.txt", "学級TXT.txt"}},
        {"--format=text --subjects-per-page=1 --classes-per-page=1", {"平均TXT.txt", "学年TXT.txt", "学級TXT.txt"}},
        {"--format csv --analysis",
         {"平均CSV.csv", "学年CSV.csv", "学級CSV.csv", "分析CSV.csv", "個票CSV.csv", "分析PDF.pdf", "個票PDF.pdf"}},
        {"--analysis --cohort track --roster",
         {"Kotena3.dat", "平均TeX.tex", "類型TeX.tex", "学級TeX.tex", "分析CSV.csv", "個票CSV.csv", "分析PDF.pdf",
          "個票PDF.pdf"}},
        {"--format text --analysis",
         {"平均TXT.txt", "学年TXT.txt", "学級TXT.txt", "分析CSV.csv", "個票CSV.csv", "分析PDF.pdf", "個票PDF.pdf"}},
        {"--format pdf --analysis",
         {"平均PDF.pdf", "学年PDF.pdf", "学級PDF.pdf", "分析CSV.csv", "個票CSV.csv", "分析PDF.pdf", "個票PDF.pdf"}},
    };
    for (const Case& c : cases) {
#ifndef KOTENA_PDF_MODULE_BUILT
        // A build without the PDF module skips each case that expects a PDF. This takes out the
        // analysis cases too, even those that ask for CSV or text reports.
        if (std::any_of(c.files.begin(), c.files.end(),
                        [](const std::string& file) { return file.find(".pdf") != std::string::npos; }))
            continue;
#endif
        Temp_dir dir;
        write_file(dir.path("s.csv"), clean_file);
        const Batch_result r =
            run_batch(dir, std::string(c.args) + " --out '" + dir.path("out") + "' '" + dir.path("s.csv") + "'");
        EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
        std::vector<std::string> written;
        std::error_code no_folder;  // a refused run makes none
        // With an error code the iterator is simply empty for a missing folder, so the comparison
        // below reports the missing files together with the arguments instead of an exception
        // ending the test.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path("out"), no_folder))
            written.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so both lists are sorted before they are
        // compared.
        std::sort(written.begin(), written.end());
        std::vector<std::string> expected = c.files;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(written, expected) << c.args;
    }
}

// "--option=value" is "--option value", whatever the value holds.
TEST(batch_command_test, a_value_after_an_equals_sign_is_the_same_as_a_separate_one) {
    Temp_dir dir;
    write_file(dir.path("s.csv"), clean_file);
    // The exam name holds an equals sign and a blank. Passed as an argument of its own it needs no
    // quoting, and in the attached form only the first equals sign may split the option from its
    // value.
    const Batch_result separate = run_batch_argv(
        dir, {"--format", "text", "--cohort", "track", "--exam", "a=b 試験", "--grade", "２年", "--subjects-per-page",
              "1", "--classes-per-page", "1", "--out", dir.path("separate"), dir.path("s.csv")});
    // The comparison means nothing unless both runs wrote their reports, so a failed run ends the
    // test here.
    ASSERT_EQ(separate.status, 0) << separate.err;
    const Batch_result attached = run_batch_argv(
        dir, {"--format=text", "--cohort=track", "--exam=a=b 試験", "--grade=２年", "--subjects-per-page=1",
              "--classes-per-page=1", "--out=" + dir.path("attached"), dir.path("s.csv")});
    ASSERT_EQ(attached.status, 0) << attached.err;
    for (const char* report : {"平均TXT.txt", "類型TXT.txt", "学級TXT.txt"}) {
        const std::string bytes = read_file(dir.path("separate/") + report);
        // Two runs that both dropped or shortened the exam name would still give equal files.
        // Finding the full name in the first file rules that out.
        EXPECT_NE(bytes.find(test::sj("a=b 試験")), std::string::npos) << report;
        EXPECT_TRUE(test::same_bytes(bytes, read_file(dir.path("attached/") + report))) << report;
    }
}

TEST(batch_command_test, a_report_that_cannot_be_written_is_status_4_and_named) {
    Temp_dir dir;
    write_file(dir.path("s.csv"), clean_file);
    // A folder can't be replaced by a file whoever runs the test, whereas missing write permission
    // would not stop root.
    std::filesystem::create_directories(dir.path("out/学級TXT.txt"));  // a folder where the report would go
    const Batch_result r = run_batch(dir, "--format text --out '" + dir.path("out") + "' '" + dir.path("s.csv") + "'");
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("次のファイルに出力できなかった：\n" + dir.path("out/学級TXT.txt") + "\n"), std::string::npos)
        << r.err;
    // The class reports are the last of the three, so this shows that a failure does not take back
    // what was written before it.
    EXPECT_TRUE(test::file_exists(dir.path("out/平均TXT.txt")));
}

// No report can be written where no folder can be made; the score file's
// own folder is left as it was.
TEST(batch_command_test, an_output_folder_that_cannot_be_made_is_status_4_and_named) {
    Temp_dir dir;
    write_file(dir.path("s.csv"), clean_file);
    // A regular file in the place of a parent folder makes creating the folder fail for every
    // user, root included.
    write_file(dir.path("file"), "not a folder");
    const std::string out = dir.path("file/out");
    const Batch_result r = run_batch(dir, "--format text --out '" + out + "' '" + dir.path("s.csv") + "'");
    EXPECT_EQ(r.status, 4);
    // The whole of standard error is compared: the folder is named once, and no list of unwritten
    // reports follows.
    EXPECT_EQ(r.err, "kotena-batch: 出力フォルダを作成できない: " + out + "\n");
    EXPECT_EQ(read_file(dir.path("file")), "not a folder");
    // A program that fell back to the score file's folder would leave its files there.
    EXPECT_FALSE(test::file_exists(dir.path("Error.txt")));
}

}  // namespace
}  // namespace kotena

namespace kotena {
namespace {

#ifdef KOTENA_PDF_MODULE_BUILT

TEST(batch_command_test, pdf_reports_come_on_the_paper_asked_for_with_their_fonts) {
    struct Case {
        const char* args;
        double width, height;  // points
    };
    // Sizes are landscape and rounded to whole points: B4 in the JIS size is 364 mm wide, and 364
    // / 25.4 * 72 = 1031.8, so 1032. The first two cases agree because B4 is the default. The
    // third puts the paper before the format, so the check that paper needs PDF can't depend on
    // their order.
    const Case cases[] = {
        {"--format pdf", 1032, 729},
        {"--format pdf --paper b4", 1032, 729},
        {"--paper a4 --format pdf", 842, 595},
        {"--format pdf --paper a3", 1191, 842},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Temp_dir dir;
        write_file(dir.path("s.csv"), clean_file);
        const Batch_result r = run_batch(dir, std::string(c.args) + " '" + dir.path("s.csv") + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        // The PDF library could print warnings while the run still succeeds, so standard error
        // must be empty and not just free of the program's own messages.
        EXPECT_EQ(r.err, "");
        // One class, two subjects: a sheet per table of the cohort list, the
        // averages on one, the tally and the individual sheet.
        const std::pair<const char*, size_t> reports[] = {{"学年PDF.pdf", 3}, {"平均PDF.pdf", 1}, {"学級PDF.pdf", 2}};
        for (const auto& [name, sheets] : reports) {
            const auto sizes = test::pdf_page_sizes(dir.path(name));
            EXPECT_EQ(sizes.size(), sheets) << name;
            for (const auto& size : sizes) {
                EXPECT_EQ(size.width, c.width) << name;
                EXPECT_EQ(size.height, c.height) << name;
            }
            // An embedded font travels with the file, so the Japanese text shows on a machine that
            // lacks the font.
            for (const auto& font : test::pdf_fonts(dir.path(name)))
                EXPECT_TRUE(font.embedded) << name << " " << font.name;
        }
    }
}

// Which shared objects a run maps, as the dynamic loader reports them.
std::string loaded_libraries(const Temp_dir& dir, const std::string& args) {
    // The GNU loader adds a dot and the process number to this name, so the logs are found by
    // their beginning. The variables stand before the command and hold for the program alone, not
    // for the shell that starts it.
    const std::string log = dir.path("ld");
    const std::string command =
        "LD_DEBUG=libs LD_DEBUG_OUTPUT='" + log + "' '" + KOTENA_BATCH_PATH + "' " + args + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << args;
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(dir.root()))
        if (entry.path().filename().string().rfind("ld.", 0) == 0) {
            all += read_file(entry.path());
            // Logs are removed once read, because the next call in the same folder would otherwise
            // count the libraries of this run as its own.
            std::filesystem::remove(entry.path());
        }
    return all;
}

// Loading is seen from outside, in the loader's log, so a library that was linked in directly
// would show up just as one opened at run time.
TEST(batch_command_test, only_a_pdf_run_loads_qt) {
    Temp_dir dir;
    write_file(dir.path("s.csv"), clean_file);
    for (const char* format : {"latex", "csv", "text"}) {
        const std::string libraries =
            loaded_libraries(dir, std::string("--format ") + format + " --roster '" + dir.path("s.csv") + "'");
        // The two checks for absence would pass on an empty log. Every run needs the C library, so
        // its name proves that the loader did report.
        EXPECT_NE(libraries.find("libc.so"), std::string::npos) << format << ": the loader reported nothing";
        EXPECT_EQ(libraries.find("libQt6"), std::string::npos) << format;
        EXPECT_EQ(libraries.find("kotena_pdf"), std::string::npos) << format;
    }
    // The analysis draws its sheets as PDF, so it needs the module even when the reports are CSV.
    for (const char* args : {"--format pdf", "--format csv --analysis"}) {
        const std::string pdf = loaded_libraries(dir, std::string(args) + " '" + dir.path("s.csv") + "'");
        EXPECT_NE(pdf.find("kotena_pdf.so"), std::string::npos) << args;
        EXPECT_NE(pdf.find("libQt6Gui"), std::string::npos) << args;
    }
}

// The analysis PDFs come on the paper of --paper, with the PDF reports or without them.
TEST(batch_command_test, analysis_pdfs_come_on_the_paper_asked_for) {
    struct Case {
        const char* args;
        double width, height;  // points
    };
    // With the analysis a paper size is accepted although the reports are LaTeX; with CSV reports
    // and no analysis it is a usage fault.
    const Case cases[] = {
        {"--analysis", 1032, 729},
        {"--analysis --paper a4", 842, 595},
        {"--format pdf --paper a3 --analysis", 1191, 842},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Temp_dir dir;
        write_file(dir.path("s.csv"), clean_file);
        const Batch_result r = run_batch(dir, std::string(c.args) + " '" + dir.path("s.csv") + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        for (const char* name : {"分析PDF.pdf", "個票PDF.pdf"}) {
            const auto sizes = test::pdf_page_sizes(dir.path(name));
            // The loop over the sizes checks nothing for a file without pages, so that case is
            // caught here. The number of pages is left open, unlike in the test of the three
            // reports.
            EXPECT_FALSE(sizes.empty()) << name;
            for (const auto& size : sizes) {
                EXPECT_EQ(size.width, c.width) << name;
                EXPECT_EQ(size.height, c.height) << name;
            }
        }
    }
}

#endif

TEST(batch_command_test, without_its_module_pdf_is_status_4_and_the_other_formats_still_run) {
    Temp_dir dir;
    write_file(dir.path("s.csv"), clean_file);
    // A copy of the program with no module beside it or in a module folder.
    const std::string lone = dir.path("bin/kotena-batch");
    std::filesystem::create_directories(dir.path("bin"));
    // The program looks for its module from where it lies itself, so a copy in an otherwise empty
    // folder has none. Copying keeps the permission to execute.
    std::filesystem::copy_file(KOTENA_BATCH_PATH, lone);
    const std::string run = "'" + lone + "' --out '" + dir.path("out") + "' ";
    const int pdf = std::system((run + "--format pdf '" + dir.path("s.csv") + "' 2>'" + dir.path("err") + "'").c_str());
    ASSERT_TRUE(WIFEXITED(pdf));
    EXPECT_EQ(WEXITSTATUS(pdf), 4);
    EXPECT_EQ(read_file(dir.path("err")), "kotena-batch: PDF を作るモジュール kotena_pdf.so が見つからない\n");
    EXPECT_FALSE(test::file_exists(dir.path("out/平均PDF.pdf")));
    // The analysis needs the module for its sheets: nothing at all is written without it.
    const int analysis = std::system((run + "--format csv --analysis '" + dir.path("s.csv") + "' 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(analysis));
    EXPECT_EQ(WEXITSTATUS(analysis), 4);
    // The CSV files could have been made without the module, yet none may be left half of a set.
    // These checks must come before the CSV run below, which writes to the same folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path("out/平均CSV.csv")));
    EXPECT_FALSE(std::filesystem::exists(dir.path("out/分析CSV.csv")));
    // The same copy succeeds once no PDF is asked for, so the two failures above came from the
    // missing module and not from the copying.
    const int csv = std::system((run + "--format csv '" + dir.path("s.csv") + "'").c_str());
    ASSERT_TRUE(WIFEXITED(csv));
    EXPECT_EQ(WEXITSTATUS(csv), 0);
    EXPECT_TRUE(test::file_exists(dir.path("out/平均CSV.csv")));
}

// A module left from a build of the first interface is of another build:
// nothing is drawn with it and nothing is written.
TEST(batch_command_test, a_pdf_module_of_the_first_interface_is_refused) {
    Temp_dir dir;
    write_file(dir.path("s.csv"), clean_file);
    std::filesystem::create_directories(dir.path("bin"));
    std::filesystem::copy_file(KOTENA_BATCH_PATH, dir.path("bin/kotena-batch"));
    // The module is copied to the name the program looks for beside itself, so it is found and has
    // to be turned away by its interface, not by its name.
    std::filesystem::copy_file(KOTENA_FIRST_PDF_MODULE, dir.path("bin/kotena_pdf.so"));
    for (const char* args : {"--format pdf", "--analysis"}) {
        SCOPED_TRACE(args);
        const std::string command = "'" + dir.path("bin/kotena-batch") + "' --out '" + dir.path("out") + "' " + args +
                                    " '" + dir.path("s.csv") + "' 2>'" + dir.path("err") + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 4);
        // The message differs from the one for a missing module and gives the path, so a user can
        // tell which file to replace.
        EXPECT_EQ(read_file(dir.path("err")), "kotena-batch: PDF を作るモジュールがこのプログラムと合わない: " +
                                                  dir.path("bin/kotena_pdf.so") + "\n");
        // is_empty throws for a folder that does not exist, so this also requires the output
        // folder to have been made before the module was refused.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path("out")));
    }
}

}  // namespace
}  // namespace kotena
