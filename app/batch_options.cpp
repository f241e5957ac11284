/*
 * Turns the command line into a Batch_options and a verdict: run, help or bad usage. The parser
 * first resets the options to their defaults, then walks the arguments once, with each option's
 * text or count checked by a helper before it reaches the settings. The first bad argument ends
 * the walk with one line in `problem`. Checks that depend on several arguments wait until the walk
 * is over, so the order of options does not matter to them.
 */
#include "app/batch_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "data/run_choices.h"
#include "platform/cp932.h"

namespace kotena {

namespace {

// Converts before measuring, because the limit is in CP932 bytes and not in characters: with a
// capacity of 9, four two-byte characters (8 bytes) and the terminator just fit, and a fifth is
// refused. On failure `field` keeps its old text and only `problem` changes. `capacity` must be at
// least 1, or the subtraction wraps round.
bool set_text(const std::string& utf8, char* field, size_t capacity, const char* what, std::string& problem) {
    const auto converted = utf8_to_cp932(utf8);
    if (!converted) {
        problem = std::string(what) + " をシフトJISで表せない: " + utf8;
        return false;
    }
    // One byte is kept back for the terminator. A NUL inside the text is refused too, since a
    // reader of the field would stop there and lose the rest.
    if (converted->size() > capacity - 1 || converted->find('\0') != std::string::npos) {
        problem = std::string(what) + " が長すぎる (" + std::to_string(capacity - 1) + " バイトまで): " + utf8;
        return false;
    }
    std::memcpy(field, converted->data(), converted->size());
    field[converted->size()] = '\0';
    return true;
}

// Digits only: strtol alone would also take a leading space or sign.
bool set_count(const std::string& text, const Count_choice& choice, int32_t& value, const char* what,
               std::string& problem) {
    const int low = choice.low, high = choice.high;
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good number.
    errno = 0;
    const long n = digits ? std::strtol(text.c_str(), nullptr, 10) : 0;
    // A number too long for a long comes back clamped with errno set to ERANGE, which is why errno
    // is tested beside the range. Leading zeros pass: "007" is 7. An empty text has no digits and
    // is refused even where 0 would be in range.
    if (!digits || errno != 0 || n < low || n > high) {
        problem =
            std::string(what) + " は " + std::to_string(low) + " から " + std::to_string(high) + " までの整数: " + text;
        return false;
    }
    // `value` is written only here, so a refused text leaves the earlier count in place. The cast
    // loses nothing, as n lies between two ints.
    value = static_cast<int32_t>(n);
    return true;
}

}  // namespace

// The defaults and exit codes in this text are written out by hand. A change to the first choices
// or start values used by the parser, or to the statuses the run returns, has to be repeated here.
std::string batch_usage() {
    return "使い方: kotena-batch [--format latex|csv|text|pdf] [--paper b4|a4|a3] [--cohort grade|track]\n"
           "                    [--exam TEXT] [--grade TEXT] [--subjects-per-page N] [--classes-per-page N]\n"
           "                    [--roster] [--dump] [--out DIR] SCORE_FILE\n"
           "        kotena-batch --help\n"
           "既定: latex, grade (学年), 試験名 \"前期中間試験\", 学年 \"１年\", 15 科目, 7 組; "
           "出力先は成績ファイルのフォルダ。\n"
           "pdf: 印刷用の PDF (フォント埋め込み)。--paper は pdf の用紙で、いずれも横置き: b4 (JIS B4, 既定), a4, "
           "a3。\n"
           "値は --format=csv のように = でつないでもよい。同じオプションを重ねると後のものが効く。\n"
           "終了コード: 0 出力した, 1 成績ファイルに誤り (Error.txt), 2 成績ファイルでない・読めない,\n"
           "            3 使い方の誤り, 4 出力できないファイルがある\n";
}

Parse_outcome parse_batch_options(const std::vector<std::string>& args, Batch_options& options, std::string& problem) {
    // Whatever the caller had in `options` is dropped. After bad_usage it holds the arguments read
    // up to the bad one, so it must not be used for a run.
    options = Batch_options{};
    // The default texts go through the same conversion as --exam and --grade, so the fields hold
    // CP932 whether or not the user names them.
    set_text(std::string(EXAM_NAME_CHOICES[0]), options.settings.exam_name, sizeof options.settings.exam_name, "",
             problem);
    set_text(std::string(GRADE_LABEL_CHOICES[0]), options.settings.grade_label, sizeof options.settings.grade_label, "",
             problem);
    options.settings.subjects_per_page = SUBJECTS_PER_PAGE_CHOICE.start;
    options.settings.classes_per_page = CLASSES_PER_PAGE_CHOICE.start;
    // Needed because options.paper already starts as b4: without the flag, an explicit "--paper
    // b4" would look the same as no paper at all.
    bool paper_given = false;

    for (size_t i = 0; i < args.size(); ++i) {
        // "--option=value" is the same as "--option value".
        const size_t equals = args[i].rfind("--", 0) == 0 ? args[i].find('=') : std::string::npos;
        // Without a '=' the length is npos, and substr then takes the entire argument.
        const std::string arg = args[i].substr(0, equals);
        const bool attached = equals != std::string::npos;
        // Fetches the value of the current option. A detached value advances the loop's own `i`,
        // so the loop does not meet it again as an argument; it is taken whatever it looks like,
        // so "--exam --dump" sets the exam name to "--dump". An attached value may be empty, as in
        // "--exam=".
        auto value = [&](std::string& out) {
            if (attached) {
                out = args[i].substr(equals + 1);
                return true;
            }
            if (i + 1 >= args.size()) {
                problem = arg + " に値がない";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Has to come before the branches below: they compare `arg` with the '=' part already cut
        // off, so "--dump=no" would switch the dump on.
        if (attached && (arg == "--help" || arg == "--roster" || arg == "--dump")) {
            problem = arg + " は値をとらない: " + args[i];
            return Parse_outcome::bad_usage;
        }
        std::string v;
        // Help wins at once and later arguments are not looked at, but a bad argument before it
        // has already ended the parse.
        if (arg == "--help" || arg == "-h") return Parse_outcome::help;
        if (arg == "--roster") {
            options.roster = true;
        } else if (arg == "--dump") {
            options.dump = true;
        } else if (arg == "--format") {
            if (!value(v)) return Parse_outcome::bad_usage;
            if (v == "latex")
                options.format = Output_format::latex;
            else if (v == "csv")
                options.format = Output_format::csv;
            else if (v == "text")
                options.format = Output_format::text;
            else if (v == "pdf")
                options.format = Output_format::pdf;
            else {
                problem = "--format は latex, csv, text, pdf のいずれか: " + v;
                return Parse_outcome::bad_usage;
            }
        } else if (arg == "--paper") {
            if (!value(v)) return Parse_outcome::bad_usage;
            if (v == "b4")
                options.paper = Paper::b4;
            else if (v == "a4")
                options.paper = Paper::a4;
            else if (v == "a3")
                options.paper = Paper::a3;
            else {
                problem = "--paper は b4, a4, a3 のいずれか: " + v;
                return Parse_outcome::bad_usage;
            }
            // Set after the value has been accepted, and tested against the format only after the
            // loop: "--paper a3 --format pdf" is as good as the reverse order.
            paper_given = true;
        } else if (arg == "--cohort") {
            if (!value(v)) return Parse_outcome::bad_usage;
            if (v == "grade")
                options.mode = Cohort_mode::grade;
            else if (v == "track")
                options.mode = Cohort_mode::track;
            else {
                problem = "--cohort は grade か track: " + v;
                return Parse_outcome::bad_usage;
            }
        } else if (arg == "--exam") {
            if (!value(v) ||
                !set_text(v, options.settings.exam_name, sizeof options.settings.exam_name, "--exam", problem))
                return Parse_outcome::bad_usage;
        } else if (arg == "--grade") {
            if (!value(v) ||
                !set_text(v, options.settings.grade_label, sizeof options.settings.grade_label, "--grade", problem))
                return Parse_outcome::bad_usage;
        } else if (arg == "--subjects-per-page") {
            // The || chain matters: set_count sees `v` only when a value was found, so the message
            // about a missing value is not overwritten by one about the range.
            if (!value(v) || !set_count(v, SUBJECTS_PER_PAGE_CHOICE, options.settings.subjects_per_page,
                                        "--subjects-per-page", problem))
                return Parse_outcome::bad_usage;
        } else if (arg == "--classes-per-page") {
            if (!value(v) || !set_count(v, CLASSES_PER_PAGE_CHOICE, options.settings.classes_per_page,
                                        "--classes-per-page", problem))
                return Parse_outcome::bad_usage;
        } else if (arg == "--out") {
            if (!value(options.out_dir)) return Parse_outcome::bad_usage;
            // An empty out_dir means the score file's folder to process_for_batch, so "--out="
            // would quietly select that instead of a folder the user named.
            if (options.out_dir.empty()) {
                problem = "--out に空のフォルダ名";
                return Parse_outcome::bad_usage;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            problem = "知らないオプション: " + args[i];
            return Parse_outcome::bad_usage;
        } else if (options.score_file.empty()) {
            // An empty argument leaves score_file empty, so it does not count as the one file and
            // the check after the loop still reports that none was given.
            options.score_file = arg;
        } else {
            problem = "成績ファイルは一つだけ: " + arg;
            return Parse_outcome::bad_usage;
        }
    }
    if (options.score_file.empty()) {
        problem = "成績ファイルが指定されていない";
        return Parse_outcome::bad_usage;
    }
    // Only the PDF reports have a paper; a paper for any other format is
    // more likely a forgotten --format pdf than a wish to be ignored.
    if (paper_given && options.format != Output_format::pdf) {
        problem = "--paper は --format pdf のときだけ使える";
        return Parse_outcome::bad_usage;
    }
    return Parse_outcome::run;
}

}  // namespace kotena
