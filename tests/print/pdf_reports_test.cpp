// The PDF reports read back with poppler-utils: the paper, the sheets, the
// fonts, every word on the sheet and legible, and the content against the
// CSV reports, an independent writer of the same numbers and names.
#include "print/pdf_reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <regex>
#include <set>

#include "bench/limit_file.h"
#include "data/rounding.h"
#include "pdf_reading.h"
#include "platform/cp932.h"
#include "print/page_layout.h"
#include "print/sheet_painter.h"
#include "reports/format_real.h"
#include "reports/report_stream.h"
#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::Pdf_page;
using test::Temp_dir;

constexpr double MARGIN = 10 * 72 / 25.4;  // 10 mm

struct Paper_size {
    Paper paper;
    const char* name;
    double width, height;  // points, landscape, as PDF pages have them: whole points
};
const Paper_size b4{Paper::b4, "B4", 1032, 729};
const Paper_size a4{Paper::a4, "A4", 842, 595};
const Paper_size a3{Paper::a3, "A3", 1191, 842};

struct Report_pdf {
    std::string name;
    std::vector<test::Pdf_page_size> sizes;
    std::vector<Pdf_page> pages;
    std::vector<test::Pdf_font> fonts;
};

// The three PDF reports, in the order written: cohort list, averages, class reports.
std::vector<Report_pdf> read_back(const Score_store& store, Cohort_mode mode, Paper paper) {
    Temp_dir dir;
    std::vector<Report_pdf> reports;
    const std::vector<Report_plan> plans = pdf_report_plans(store, mode, paper);
    EXPECT_TRUE(write_reports(plans, dir.root()).empty());
    for (const Report_plan& plan : plans) {
        const std::string path = dir.path(plan.name);
        reports.push_back({plan.name, test::pdf_page_sizes(path), test::pdf_words(path), test::pdf_fonts(path)});
    }
    return reports;
}

// Every sheet of the paper in landscape, every font embedded, every word
// inside the margins and no smaller than the smallest text.
void expect_printable(const std::vector<Report_pdf>& reports, const Paper_size& paper) {
    for (const Report_pdf& report : reports) {
        SCOPED_TRACE(report.name + " on " + paper.name);
        EXPECT_EQ(report.sizes.size(), report.pages.size());
        for (const auto& size : report.sizes) {
            EXPECT_EQ(size.width, paper.width);
            EXPECT_EQ(size.height, paper.height);
        }
        std::set<std::string> fonts;
        for (const auto& font : report.fonts) {
            EXPECT_TRUE(font.embedded) << font.name;
            fonts.insert(font.name);
        }
        EXPECT_EQ(fonts, (std::set<std::string>{"IPAGothic", "IPAMincho"}));
        int outside = 0, small = 0;
        for (size_t p = 0; p < report.pages.size(); ++p)
            for (const test::Pdf_word& word : report.pages[p].words) {
                const bool inside = word.x_min >= MARGIN - 0.01 && word.y_min >= MARGIN - 0.01 &&
                                    word.x_max <= paper.width - MARGIN + 0.01 &&
                                    word.y_max <= paper.height - MARGIN + 0.01;
                const bool legible = word.y_max - word.y_min >= MIN_POINTS - 0.01;
                if (!inside && ++outside <= 5)
                    ADD_FAILURE() << "sheet " << p + 1 << ": " << word.text << " off the sheet";
                if (!legible && ++small <= 5) ADD_FAILURE() << "sheet " << p + 1 << ": " << word.text << " too small";
            }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(small, 0);
    }
}

std::vector<size_t> sheet_counts(const std::vector<Report_pdf>& reports) {
    std::vector<size_t> counts;
    for (const Report_pdf& report : reports) counts.push_back(report.sizes.size());
    return counts;
}

std::unique_ptr<Score_store> demo(int subjects_per_page = 15, int classes_per_page = 7) {
    return test::processed_store(test::read_file(std::string(KOTENA_SOURCE_DIR) + "/samples/demo.csv"),
                                 test::settings_with("前期中間試験", "１年", subjects_per_page, classes_per_page));
}

std::unique_ptr<Score_store> limit(int subjects_per_page = 15, int classes_per_page = 7) {
    return test::processed_store(bench::largest_score_file(),
                                 test::settings_with("前期中間試験", "１年", subjects_per_page, classes_per_page));
}

// The demo's and the limit file's reports on B4, read back once for the
// cases that look at them: making and reading them is most of those cases.
struct Read_back {
    std::unique_ptr<Score_store> store;
    std::vector<Report_pdf> reports;
};

const Read_back& demo_on_b4() {
    static const Read_back read = [] {
        auto store = demo();
        auto reports = read_back(*store, Cohort_mode::grade, Paper::b4);
        return Read_back{std::move(store), std::move(reports)};
    }();
    return read;
}

const Read_back& limit_on_b4() {
    static const Read_back read = [] {
        auto store = limit();
        auto reports = read_back(*store, Cohort_mode::track, Paper::b4);
        return Read_back{std::move(store), std::move(reports)};
    }();
    return read;
}

// The largest tables the reports can have: 13 classes, the first of 51
// students and the others of 45 (591 in all), 25 subjects, names of 27
// bytes, three-digit ranks, full marks; 12 classes and 20 subjects a page.
std::string worst_score_file() {
    const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    std::string file = "F,KOTENA\r\n#,組,番,氏名";
    for (int s = 0; s < MAX_SUBJECTS; ++s) file += std::string(",科") + digits[s / 10] + digits[s % 10];
    file += "\r\n";
    int student = 0;
    for (int k = 1; k <= MAX_CLASSES; ++k)
        for (int n = 1; n <= (k == 1 ? MAX_CLASS_SIZE : 45); ++n, ++student) {
            // 13 full-width characters and one more byte: 27 bytes, each name its own.
            file += "$," + std::to_string(k) + "," + std::to_string(n) + ",氏名漢字仮名交じり" + digits[student / 100] +
                    digits[student / 10 % 10] + digits[student % 10] + "様W";
            for (int s = 0; s < MAX_SUBJECTS; ++s) {
                const int r = (student * 37 + s * 11) % 103;
                file += "," + std::to_string(r == 101 ? 999 : r == 102 ? 888 : r);
            }
            file += "\r\n";
        }
    return test::sj(file);
}

std::unique_ptr<Score_store> worst() {
    return test::processed_store(worst_score_file(), test::settings_with("前期中間試験", "１年", 20, 12));
}

TEST(pdf_reports_test, the_demo_has_the_sheets_of_its_paging_and_fits_them) {
    // 8 classes, 7 a page: two pages of each of the cohort list's three
    // tables; both tables of averages on one; 11 subjects: a tally and an
    // individual sheet of one page for each class.
    const auto& reports = demo_on_b4().reports;
    EXPECT_EQ(sheet_counts(reports), (std::vector<size_t>{6, 1, 16}));
    expect_printable(reports, b4);
}

TEST(pdf_reports_test, the_limit_file_has_the_sheets_of_its_paging_and_fits_them) {
    // 13 classes, 7 a page: 3 x 2; 25 subjects, 15 a page: 13 x 2 x 2.
    const auto& reports = limit_on_b4().reports;
    EXPECT_EQ(sheet_counts(reports), (std::vector<size_t>{6, 1, 52}));
    expect_printable(reports, b4);
}

// However the sheets are split, nothing is lost or drawn twice: each
// student's name stands once in the attendance and once in the ranking
// table (the posting table has none), and each subject heads one column of
// every class's tally and individual sheet. (A split repeats only the
// tally's and the sheet's first columns.)
void expect_every_name_once_per_table(const Score_store& store, const std::vector<Report_pdf>& reports) {
    std::map<std::string, int> cohort_list, class_reports;
    for (const Pdf_page& page : reports[0].pages)
        for (const test::Pdf_word& word : page.words) ++cohort_list[word.text];
    for (const Pdf_page& page : reports[2].pages)
        for (const test::Pdf_word& word : page.words) ++class_reports[word.text];
    for (int i = 1; i <= store.student_count; ++i) {
        const std::string name = cp932_to_utf8(store.students[static_cast<size_t>(i)].name);
        EXPECT_EQ(cohort_list[name], 2) << name;
    }
    for (int s = 0; s < store.subject_count; ++s) {
        const std::string subject = cp932_to_utf8(store.subjects[static_cast<size_t>(s)].name);
        EXPECT_EQ(class_reports[subject], 2 * store.class_count) << subject;
    }
}

// A page split over several sheets keeps its title on the first and marks
// it on the others, after the page number: the sheets of a report beyond
// the pages of its paging (here 6, 1 and 52) are the marked ones.
void expect_continued_sheets_marked(const std::vector<Report_pdf>& reports) {
    const std::string mark = "（続き）";
    const size_t pages[] = {6, 1, 52};
    for (size_t r = 0; r < reports.size(); ++r) {
        SCOPED_TRACE(reports[r].name);
        size_t marked = 0;
        std::string page_title;
        for (const Pdf_page& page : reports[r].pages) {
            const auto lines = test::pdf_lines(page);
            std::string title;
            for (const std::string& word : lines.front()) title += word + " ";
            const size_t at = title.find(mark);
            if (at == std::string::npos) {
                page_title = title;
                continue;
            }
            ++marked;
            if (page_title.find("No.") != std::string::npos) {
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(title[at - 1]))) << title;
            }
            EXPECT_EQ(title.erase(at, mark.size()), page_title);
        }
        EXPECT_EQ(reports[r].pages.size() - marked, pages[r]);
    }
}

TEST(pdf_reports_test, the_worst_shapes_fit_on_b4_split_where_they_must) {
    const auto store = worst();
    const auto reports = read_back(*store, Cohort_mode::grade, Paper::b4);
    // At least the pages of the paging: 13 classes, 12 a page, and 25
    // subjects, 20 a page.
    const std::vector<size_t> counts = sheet_counts(reports);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_GE(counts[0], 6u);
    EXPECT_EQ(counts[1], 1u);
    EXPECT_GE(counts[2], 52u);
    expect_printable(reports, b4);
    expect_every_name_once_per_table(*store, reports);
    expect_continued_sheets_marked(reports);
}

TEST(pdf_reports_test, the_worst_shapes_fit_on_a4_and_a3) {
    const auto store = worst();
    for (const Paper_size* paper : {&a4, &a3}) {
        const auto reports = read_back(*store, Cohort_mode::track, paper->paper);
        expect_printable(reports, *paper);
        expect_every_name_once_per_table(*store, reports);
        expect_continued_sheets_marked(reports);
    }
}

// --- The content against the CSV reports ---

std::vector<std::string> split_words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i < text.size();) {
        const bool ideographic_space = text.compare(i, 3, "\u3000") == 0;
        if (text[i] == ' ' || ideographic_space) {
            if (!word.empty()) words.push_back(word);
            word.clear();
            i += ideographic_space ? 3 : 1;
        } else {
            word += text[i++];
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// The numbers and names of a run of words, in order: a word of a student's
// name stays whole, any other word gives the numbers in it.
class Tokens {
public:
    explicit Tokens(const Score_store& store) {
        for (int i = 1; i <= store.student_count; ++i)
            for (const std::string& word : split_words(cp932_to_utf8(store.students[static_cast<size_t>(i)].name)))
                name_words_.insert(word);
    }
    void add(const std::string& word, std::vector<std::string>& tokens) const {
        if (name_words_.count(word) != 0) {
            tokens.push_back(word);
            return;
        }
        // Each run of digits, with its decimals.
        auto digit = [&](size_t i) { return i < word.size() && word[i] >= '0' && word[i] <= '9'; };
        for (size_t i = 0; i < word.size();) {
            if (!digit(i)) {
                ++i;
                continue;
            }
            const size_t start = i;
            while (digit(i)) ++i;
            if (i + 1 < word.size() && word[i] == '.' && digit(i + 1))
                for (++i; digit(i);) ++i;
            tokens.push_back(word.substr(start, i - start));
        }
    }

private:
    std::set<std::string> name_words_;
};

// A page of a PDF report without its title (the line with the exam name)
// and its foot ("n / N").
std::vector<std::string> pdf_tokens(const Pdf_page& page, const Tokens& tokens, const std::string& exam) {
    static const std::regex count("[0-9]+");
    std::vector<std::string> out;
    for (const auto& line : test::pdf_lines(page)) {
        const bool title = std::any_of(line.begin(), line.end(),
                                       [&](const std::string& w) { return w.find(exam) != std::string::npos; });
        const bool foot =
            line.size() == 3 && line[1] == "/" && std::regex_match(line[0], count) && std::regex_match(line[2], count);
        if (title || foot) continue;
        for (const std::string& word : line) tokens.add(word, out);
    }
    return out;
}

using Record = std::vector<std::string>;  // fields, UTF-8, quotes taken off

// A CSV report cut into its pages: every title (the record with the exam
// name) begins one; empty records are left out.
std::vector<std::vector<Record>> csv_pages(const std::string& cp932, const std::string& exam) {
    const std::string text = cp932_to_utf8(cp932);
    std::vector<std::vector<Record>> pages;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.empty()) continue;
        if (line.find(exam) != std::string::npos) {
            pages.emplace_back();
            continue;
        }
        Record record;
        size_t from = 0;
        for (;;) {
            const size_t comma = line.find(',', from);
            std::string field = line.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
                field = field.substr(1, field.size() - 2);
            record.push_back(field);
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        if (!pages.empty()) pages.back().push_back(record);
    }
    return pages;
}

std::vector<std::string> csv_tokens(const std::vector<Record>& page, const Tokens& tokens) {
    std::vector<std::string> out;
    for (const Record& record : page)
        for (const std::string& field : record)
            for (const std::string& word : split_words(field)) tokens.add(word, out);
    return out;
}

// The cohort list's CSV gives a class average as stored; the printed list
// shows it rounded to one decimal, as the LaTeX list does.
void round_class_averages(std::vector<Record>& page) {
    static const std::regex number(" *[0-9]+(\\.[0-9]+)?");
    for (Record& record : page) {
        if (record.empty() || record[0] != "組") continue;
        for (std::string& field : record)
            if (std::regex_match(field, number)) {
                char text[real_text_room];
                field = std::string(text, format_real(round1(std::stod(field)), false, text));
            }
    }
}

// The CSV's posting table has every class on one line; the printed one is
// paged like the other tables. The fields of classes first..last (0-based).
std::vector<Record> posting_page(const std::vector<Record>& block, int first, int last) {
    std::vector<Record> page;
    for (const Record& record : block) {
        const size_t from = static_cast<size_t>(first) * 4, to = static_cast<size_t>(last + 1) * 4;
        page.emplace_back(record.begin() + std::min(from, record.size()), record.begin() + std::min(to, record.size()));
    }
    return page;
}

::testing::AssertionResult same_tokens(const std::vector<std::string>& csv, const std::vector<std::string>& pdf) {
    const auto diff = std::mismatch(csv.begin(), csv.end(), pdf.begin(), pdf.end());
    if (diff.first == csv.end() && diff.second == pdf.end()) return ::testing::AssertionSuccess();
    const size_t at = static_cast<size_t>(diff.first - csv.begin());
    return ::testing::AssertionFailure() << "token " << at << " of " << csv.size() << " (CSV) and " << pdf.size()
                                         << " (PDF): CSV " << (diff.first == csv.end() ? "<end>" : *diff.first)
                                         << ", PDF " << (diff.second == pdf.end() ? "<end>" : *diff.second);
}

// The reports on B4 of the store in the mode.
void expect_same_content_as_csv(const Score_store& store, Cohort_mode mode, const std::vector<Report_pdf>& reports) {
    const std::string exam = cp932_to_utf8(store.settings.exam_name);
    const Tokens tokens(store);
    const std::array<Report_file, 3> csv = render_reports(store, mode, Output_format::csv);
    const int per_page = store.settings.classes_per_page;
    const int class_pages = (store.class_count + per_page - 1) / per_page;
    for (size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(reports[r].name);
        std::vector<std::vector<Record>> pages = csv_pages(csv[r].bytes, exam);
        if (r == 0) {
            ASSERT_EQ(pages.size(), static_cast<size_t>(2 * class_pages + 1));
            const std::vector<Record> posting = pages.back();
            pages.pop_back();
            for (int p = 0; p < class_pages; ++p)
                pages.push_back(
                    posting_page(posting, p * per_page, std::min(store.class_count, (p + 1) * per_page) - 1));
            for (auto& page : pages) round_class_averages(page);
        }
        // The averages report's two tables share a sheet.
        if (r == 1) {
            ASSERT_EQ(pages.size(), 2u);
            pages[0].insert(pages[0].end(), pages[1].begin(), pages[1].end());
            pages.pop_back();
        }
        ASSERT_EQ(reports[r].pages.size(), pages.size()) << "a sheet for every page of the CSV report";
        for (size_t p = 0; p < pages.size(); ++p)
            EXPECT_TRUE(same_tokens(csv_tokens(pages[p], tokens), pdf_tokens(reports[r].pages[p], tokens, exam)))
                << "page " << p + 1;
    }
}

TEST(pdf_reports_test, the_demo_says_what_its_csv_reports_say_page_by_page) {
    expect_same_content_as_csv(*demo_on_b4().store, Cohort_mode::grade, demo_on_b4().reports);
}

TEST(pdf_reports_test, the_limit_file_says_what_its_csv_reports_say_page_by_page) {
    expect_same_content_as_csv(*limit_on_b4().store, Cohort_mode::track, limit_on_b4().reports);
}

// --- Stored text as it is ---

TEST(pdf_reports_test, names_and_titles_print_exactly_as_stored) {
    // Every character that LaTeX or CSV treat specially, the trail byte 0x5C
    // of 表 and ソ, and the half-width katakana (but ･, whose glyph the IPA
    // fonts share with ·, so that a reader names it ·).
    const std::vector<std::string> names = {
        "_&%#\"\\{}~^$'<>",           "表\\ソ{}#",  "ｶﾞｸ%ﾊﾟｰﾄ\"Ａ\"", "｡｢｣､ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻ",
        "ｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕ", "ﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ",
    };
    std::string file = "F,KOTENA\r\n#,組,番,氏名,国_語,ｴｲｺﾞ\r\n";
    for (size_t i = 0; i < names.size(); ++i)
        file += "$,1," + std::to_string(i + 1) + "," + names[i] + "," + std::to_string(50 + i) + ",60\r\n";
    const auto store = test::processed_store(test::sj(file), test::settings_with("期末\"特別\"#1&%", "２年&_", 15, 7));
    const auto reports = read_back(*store, Cohort_mode::grade, Paper::b4);
    std::map<std::string, int> words;
    for (const Report_pdf& report : reports)
        for (const Pdf_page& page : report.pages)
            for (const test::Pdf_word& word : page.words) ++words[word.text];
    // The attendance and ranking tables and the tally.
    for (const std::string& name : names) EXPECT_EQ(words[name], 3) << name;
    EXPECT_EQ(words["国_語"], 4) << "the averages and counts, the tally and the individual sheet";
    EXPECT_EQ(test::pdf_lines(reports[1].pages.at(0)).at(0),
              (std::vector<std::string>{"［２年&_］", "期末\"特別\"#1&%：平均点一覧表"}));
}

}  // namespace
}  // namespace kotena
