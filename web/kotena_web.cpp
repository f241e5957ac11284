// The engine of the browser edition: what web/engine_api.js calls. A run
// is kotena-batch's run on files in the module's memory: the page writes the
// score file into the input folder, the batch steps process it and write
// Error.txt and the reports into the output folder, and the page reads them
// from there. The reports are also laid out on sheets for the screen and the
// browser's printing.
//
// Strings returned to the page stay valid until the next call that returns
// one.
#include <dirent.h>
#include <emscripten/emscripten.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/batch_processing.h"
#include "data/named_lines.h"
#include "data/run_choices.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"
#include "print/analysis_sheets.h"
#include "print/fixed_pitch_measure.h"
#include "print/printable.h"
#include "print/report_pages.h"
#include "print/svg_sheet.h"
#include "ui/manual_source.h"

namespace kotena {

namespace {

constexpr const char* INPUT_FOLDER = "/kotena/in";
constexpr const char* OUTPUT_FOLDER = "/kotena/out";

// The outcomes in engine_api.js's order.
enum Web_outcome { processed = 0, faults = 1, not_a_score_file = 2, cannot_open = 3, cannot_write = -1 };

struct Fault {
    std::string entry;      // UTF-8
    std::string line;       // the line it names, UTF-8; empty for none
    std::string character;  // the character Shift-JIS cannot hold; empty for none
};

// The printed reports of a run: each document and its sheets.
struct Printed {
    std::string name;
    Printable document;
    std::unique_ptr<Sheet_layout> layout;
};

struct Last_run {
    std::string message;
    std::vector<Fault> faults;
    bool error_txt = false;
    std::vector<std::string> files;
    Paper paper = Paper::b4;
    // The three reports, then the analysis when asked for.
    std::vector<Printed> printed;
};

Last_run last;
Fixed_pitch_measure measure;
std::string returned;

const char* give(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}

void utf8_append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
        out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                static_cast<char>(0x80 | (c & 0x3F))};
    } else {
        out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
}

// A line of the score file as the error viewer shows it: decoded, and its
// control characters (a tab, a lone CR) as their visible symbols.
std::string shown_line(std::string_view bytes, Text_encoding encoding) {
    std::string decoded;
    if (encoding == Text_encoding::shift_jis) {
        decoded = cp932_to_utf8(bytes);
    } else {
        for (std::string_view rest = bytes; !rest.empty();) {
            const Utf8_char c = decode_utf8(rest);
            utf8_append(decoded, c.well_formed ? c.code_point : 0xFFFD);
            rest.remove_prefix(c.length);
        }
    }
    std::string shown;
    for (char c : decoded)
        if (static_cast<unsigned char>(c) < 0x20)
            utf8_append(shown, 0x2400 + static_cast<unsigned char>(c));
        else
            shown += c;
    return shown;
}

std::string read_whole(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    char buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

// The faults of a run, each with the line it names, as the error viewer
// lists them.
std::vector<Fault> listed_faults(const Batch_processing& run) {
    std::vector<std::optional<Named_line>> named;
    std::set<int64_t> wanted;
    for (const std::string& entry : run.faults) {
        named.push_back(named_line(entry, run.file.log_name));
        if (named.back()) wanted.insert(named.back()->number);
    }
    const auto lines = named_lines(read_whole(run.file.path), true, run.file.encoding, wanted);
    std::vector<Fault> faults;
    for (size_t i = 0; i < run.faults.size(); ++i) {
        Fault fault{cp932_to_utf8(run.faults[i]), {}, {}};
        const auto line = named[i] ? lines.find(named[i]->number) : lines.end();
        if (line != lines.end()) {
            fault.line = shown_line(line->second, run.file.encoding);
            if (named[i]->character) utf8_append(fault.character, *named[i]->character);
        }
        faults.push_back(std::move(fault));
    }
    return faults;
}

// Leaves the output folder empty, so that a run finds no old Error.txt to
// move away and lists only what it wrote.
void empty_output_folder() {
    make_folders(OUTPUT_FOLDER, 0777);
    DIR* dir = ::opendir(OUTPUT_FOLDER);
    if (dir == nullptr) return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) ::unlink(join_path(OUTPUT_FOLDER, name).c_str());
}

// A text of the window's boxes as the window copies it into the store:
// CP932, cut at the field's size but never inside a character; a text CP932
// cannot hold (which the window would not let in) leaves the field empty.
void copy_setting(char* field, size_t capacity, const char* utf8) {
    copy_cut(field, capacity, utf8_to_cp932(utf8).value_or(std::string()));
}

bool valid_paper(int paper) { return paper >= 0 && paper <= static_cast<int>(Paper::a3); }

}  // namespace

}  // namespace kotena

using namespace kotena;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* kotena_version() { return give("コテナ " KOTENA_VERSION); }

// The window's choices: 0 the exam names, 1 the grade labels.
EMSCRIPTEN_KEEPALIVE int kotena_choice_count(int kind) {
    return kind == 0 ? static_cast<int>(EXAM_NAME_CHOICES.size()) : static_cast<int>(GRADE_LABEL_CHOICES.size());
}

EMSCRIPTEN_KEEPALIVE const char* kotena_choice(int kind, int n) {
    if (n < 0 || n >= kotena_choice_count(kind)) return give("");
    return give(std::string(kind == 0 ? EXAM_NAME_CHOICES[static_cast<size_t>(n)]
                                      : GRADE_LABEL_CHOICES[static_cast<size_t>(n)]));
}

// The window's defaults and limits, numbered as engine_api.js reads them.
EMSCRIPTEN_KEEPALIVE int kotena_setting(int n) {
    const int settings[] = {
        static_cast<int>(Cohort_mode::grade),    // 0 mode
        static_cast<int>(Output_format::latex),  // 1 format
        SUBJECTS_PER_PAGE_CHOICE.start,          // 2
        CLASSES_PER_PAGE_CHOICE.start,           // 3
        static_cast<int>(Paper::b4),             // 4 paper
        EXAM_NAME_BYTES,                         // 5
        GRADE_LABEL_BYTES,                       // 6
        SUBJECTS_PER_PAGE_CHOICE.low,            // 7
        SUBJECTS_PER_PAGE_CHOICE.high,           // 8
        CLASSES_PER_PAGE_CHOICE.low,             // 9
        CLASSES_PER_PAGE_CHOICE.high,            // 10
    };
    return n >= 0 && n < static_cast<int>(std::size(settings)) ? settings[n] : -1;
}

EMSCRIPTEN_KEEPALIVE int kotena_cp932_length(const char* text) {
    const auto bytes = utf8_to_cp932(text);
    return bytes ? static_cast<int>(bytes->size()) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* kotena_input_folder() {
    make_folders(INPUT_FOLDER, 0777);
    return INPUT_FOLDER;
}

EMSCRIPTEN_KEEPALIVE const char* kotena_output_folder() { return OUTPUT_FOLDER; }

// Runs what kotena-batch runs on the score file `name` of the input folder,
// with --analysis when `analysis` is not 0.
// Returns the outcome (engine_api.js's order), or -1 when a report could not
// be written or the arguments are out of range, with kotena_message saying why.
EMSCRIPTEN_KEEPALIVE int kotena_run(const char* name, const char* exam, const char* grade, int mode, int format,
                                    int paper, int subjects_per_page, int classes_per_page, int roster, int analysis) {
    last = Last_run{};
    const auto in_range = [](int n, const Count_choice& choice) { return n >= choice.low && n <= choice.high; };
    if (mode < 0 || mode > 1 || format < 0 || format > 3 || !valid_paper(paper) ||
        !in_range(subjects_per_page, SUBJECTS_PER_PAGE_CHOICE) ||
        !in_range(classes_per_page, CLASSES_PER_PAGE_CHOICE)) {
        last.message = "設定の値が範囲外";
        return cannot_write;
    }
    empty_output_folder();
    Batch_options options;
    options.format = static_cast<Output_format>(format);
    options.mode = static_cast<Cohort_mode>(mode);
    options.paper = static_cast<Paper>(paper);
    options.roster = roster != 0;
    options.analysis = analysis != 0;
    options.out_dir = OUTPUT_FOLDER;
    options.score_file = join_path(INPUT_FOLDER, name);
    copy_setting(options.settings.exam_name, sizeof options.settings.exam_name, exam);
    copy_setting(options.settings.grade_label, sizeof options.settings.grade_label, grade);
    options.settings.subjects_per_page = subjects_per_page;
    options.settings.classes_per_page = classes_per_page;

    // The batch command's messages are for a terminal; the page has its own.
    std::FILE* quiet = std::fopen("/dev/null", "w");
    const Batch_processing run = process_for_batch(options, quiet != nullptr ? quiet : stderr);
    last.error_txt = ::access(join_path(OUTPUT_FOLDER, "Error.txt").c_str(), F_OK) == 0;
    int outcome = cannot_open;
    switch (run.outcome) {
        case Batch_processing::Outcome::processed:
            outcome = processed;
            break;
        case Batch_processing::Outcome::faults:
            last.faults = listed_faults(run);
            outcome = faults;
            break;
        case Batch_processing::Outcome::not_a_score_file:
            last.message = "コテナのデータではない";
            outcome = not_a_score_file;
            break;
        case Batch_processing::Outcome::cannot_open:
        case Batch_processing::Outcome::cannot_make_folder:
            last.message = "データファイルを開くことができない。";
            outcome = cannot_open;
            break;
    }
    if (outcome == processed) {
        // A browser cannot make the desktop's PDF files: it prints the sheets itself.
        std::vector<Report_plan> plans;
        if (options.format != Output_format::pdf) plans = report_plans(*run.store, options.mode, options.format);
        if (options.analysis)
            for (Report_plan& plan : analysis_plans(*run.store, options.mode)) plans.push_back(std::move(plan));
        if (options.roster) plans.push_back(roster_plan(*run.store, options.mode));
        if (write_batch_plans(plans, OUTPUT_FOLDER, quiet != nullptr ? quiet : stderr) != 0) {
            last.message = "帳票のファイルを書けなかった";
            outcome = cannot_write;
        }
        for (const Report_plan& plan : plans) last.files.push_back(plan.name);

        last.paper = options.paper;
        const std::array<std::string, 3> names = report_names(options.mode, Output_format::pdf);
        for (size_t n = 0; n < 3; ++n)
            last.printed.push_back({names[n], printable(printed_report(*run.store, options.mode, n)), nullptr});
        if (options.analysis) {
            const std::array<std::string, 2> analysis_files = analysis_names(Output_format::pdf);
            for (size_t n = 0; n < 2; ++n)
                last.printed.push_back({analysis_files[n], printed_analysis(*run.store, options.mode, n), nullptr});
        }
        for (Printed& printed : last.printed) printed.layout = printed.document(measure, sheet_box(options.paper));
    }
    if (quiet != nullptr) std::fclose(quiet);
    return outcome;
}

EMSCRIPTEN_KEEPALIVE const char* kotena_message() { return give(last.message); }

EMSCRIPTEN_KEEPALIVE int kotena_fault_count() { return static_cast<int>(last.faults.size()); }

// Fault n's entry (0), the line it names (1) or its character (2).
EMSCRIPTEN_KEEPALIVE const char* kotena_fault(int n, int part) {
    if (n < 0 || n >= kotena_fault_count()) return give("");
    const Fault& fault = last.faults[static_cast<size_t>(n)];
    return give(part == 0 ? fault.entry : part == 1 ? fault.line : fault.character);
}

EMSCRIPTEN_KEEPALIVE int kotena_has_error_txt() { return last.error_txt ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int kotena_file_count() { return static_cast<int>(last.files.size()); }

EMSCRIPTEN_KEEPALIVE const char* kotena_file_name(int n) {
    return give(n >= 0 && n < kotena_file_count() ? last.files[static_cast<size_t>(n)] : "");
}

EMSCRIPTEN_KEEPALIVE int kotena_report_count() { return static_cast<int>(last.printed.size()); }

EMSCRIPTEN_KEEPALIVE const char* kotena_report_name(int n) {
    return give(n >= 0 && n < kotena_report_count() ? last.printed[static_cast<size_t>(n)].name : "");
}

EMSCRIPTEN_KEEPALIVE int kotena_sheet_count(int n) {
    return n >= 0 && n < kotena_report_count() ? last.printed[static_cast<size_t>(n)].layout->sheet_count() : 0;
}

// An empty string for a sheet that does not exist.
EMSCRIPTEN_KEEPALIVE const char* kotena_sheet_svg(int n, int sheet) {
    if (sheet < 0 || sheet >= kotena_sheet_count(n)) return give("");
    return give(svg_sheet(last.printed[static_cast<size_t>(n)].layout->sheet(sheet), sheet_box(last.paper)));
}

EMSCRIPTEN_KEEPALIVE int kotena_manual_count() {
    return static_cast<int>(manual_source_lines(Manual_edition::browser).size());
}

EMSCRIPTEN_KEEPALIVE const char* kotena_manual_line(int n) {
    const auto lines = manual_source_lines(Manual_edition::browser);
    if (n < 0 || n >= static_cast<int>(lines.size())) return give("");
    const Manual_source_line& line = lines[static_cast<size_t>(n)];
    return give(std::string(line.lead) + std::string(line.text));
}

EMSCRIPTEN_KEEPALIVE int kotena_manual_wraps(int n) {
    const auto lines = manual_source_lines(Manual_edition::browser);
    return n >= 0 && n < static_cast<int>(lines.size()) && lines[static_cast<size_t>(n)].wraps ? 1 : 0;
}

// The lead of line n in UTF-16 code units, as JavaScript counts a string.
EMSCRIPTEN_KEEPALIVE int kotena_manual_lead(int n) {
    const auto lines = manual_source_lines(Manual_edition::browser);
    if (n < 0 || n >= static_cast<int>(lines.size())) return 0;
    int units = 0;
    for (std::string_view lead = lines[static_cast<size_t>(n)].lead; !lead.empty();) {
        const Utf8_char c = decode_utf8(lead);
        units += c.code_point >= 0x10000 ? 2 : 1;
        lead.remove_prefix(c.length);
    }
    return units;
}

}  // extern "C"
