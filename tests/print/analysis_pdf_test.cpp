// The two analysis PDFs read back with poppler-utils, against the CSV files
// of the same model, an independent writer of the same figures: every
// slip's figures in their row and column, the classes' sheets, the
// histograms' labels, every word on the sheet, no slip text under 8 pt.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "bench/limit_file.h"
#include "pdf_reading.h"
#include "platform/cp932.h"
#include "print/pdf_reports.h"
#include "print/slip_sheets.h"
#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::Pdf_page;
using test::Pdf_word;
using Record = std::vector<std::string>;

constexpr double MARGIN = 10 * 72 / 25.4;  // 10 mm

struct Paper_size {
    Paper paper;
    const char* name;
    double width, height;
};
const Paper_size b4{Paper::b4, "B4", 1032, 729};
const Paper_size a4{Paper::a4, "A4", 842, 595};
const Paper_size a3{Paper::a3, "A3", 1191, 842};

// The records of a CSV file (CP932, CR LF), as UTF-8 fields; its first
// record names the columns.
std::vector<Record> csv_records(const std::string& cp932) {
    const std::string text = cp932_to_utf8(cp932);
    std::vector<Record> records;
    Record record;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

std::string without_spaces(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
        } else if (text.compare(i, 3, "\u3000") == 0) {
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The IPA fonts draw ～ (U+FF5E) and 〜 (U+301C), and － (U+FF0D) and − (U+2212),
// with one glyph each, so a PDF's text can give either back: read as the
// CSV files write them.
std::string as_written(std::string text) {
    const std::pair<const char*, const char*> same[] = {{"\u301C", "\uFF5E"}, {"\u2212", "\uFF0D"}};
    for (const auto& [read, written] : same)
        for (size_t at = text.find(read); at != std::string::npos; at = text.find(read, at))
            text.replace(at, std::string(read).size(), written);
    return text;
}

struct Analysis_pdfs {
    std::vector<Pdf_page> analysis, slips;
    std::vector<test::Pdf_page_size> analysis_sizes, slip_sizes;
    std::vector<test::Pdf_font> fonts;
};

Analysis_pdfs read_back(const Score_store& store, Cohort_mode mode, Paper paper) {
    test::Temp_dir dir;
    const std::vector<Report_plan> plans = analysis_pdf_plans(store, mode, paper);
    EXPECT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans[0].name, "分析PDF.pdf");
    EXPECT_EQ(plans[1].name, "個票PDF.pdf");
    EXPECT_TRUE(write_reports(plans, dir.root()).empty());
    Analysis_pdfs pdfs;
    pdfs.analysis = test::pdf_words(dir.path(plans[0].name));
    pdfs.slips = test::pdf_words(dir.path(plans[1].name));
    pdfs.analysis_sizes = test::pdf_page_sizes(dir.path(plans[0].name));
    pdfs.slip_sizes = test::pdf_page_sizes(dir.path(plans[1].name));
    for (auto* pages : {&pdfs.analysis, &pdfs.slips})
        for (Pdf_page& page : *pages)
            for (Pdf_word& word : page.words) word.text = as_written(word.text);
    pdfs.fonts = test::pdf_fonts(dir.path(plans[0].name));
    for (const test::Pdf_font& font : test::pdf_fonts(dir.path(plans[1].name))) pdfs.fonts.push_back(font);
    return pdfs;
}

// Every sheet of the paper in landscape, every font embedded, every word
// within the margins; on the slips none under the slips' least size.
void expect_on_the_sheets(const Analysis_pdfs& pdfs, const Paper_size& paper) {
    SCOPED_TRACE(paper.name);
    EXPECT_EQ(pdfs.analysis.size(), pdfs.analysis_sizes.size());
    EXPECT_EQ(pdfs.slips.size(), pdfs.slip_sizes.size());
    for (const auto* sizes : {&pdfs.analysis_sizes, &pdfs.slip_sizes})
        for (const auto& size : *sizes) {
            EXPECT_EQ(size.width, paper.width);
            EXPECT_EQ(size.height, paper.height);
        }
    std::set<std::string> fonts;
    for (const auto& font : pdfs.fonts) {
        EXPECT_TRUE(font.embedded) << font.name;
        fonts.insert(font.name);
    }
    EXPECT_EQ(fonts, (std::set<std::string>{"IPAGothic", "IPAMincho"}));
    int outside = 0, small = 0;
    for (const auto* pages : {&pdfs.analysis, &pdfs.slips})
        for (size_t p = 0; p < pages->size(); ++p)
            for (const Pdf_word& word : (*pages)[p].words) {
                const bool inside = word.x_min >= MARGIN - 0.01 && word.y_min >= MARGIN - 0.01 &&
                                    word.x_max <= paper.width - MARGIN + 0.01 &&
                                    word.y_max <= paper.height - MARGIN + 0.01;
                if (!inside && ++outside <= 5)
                    ADD_FAILURE() << "sheet " << p + 1 << ": " << word.text << " off the sheet";
                if (pages == &pdfs.slips && word.y_max - word.y_min < SLIP_MIN_POINTS - 0.01 && ++small <= 5)
                    ADD_FAILURE() << "slip sheet " << p + 1 << ": " << word.text << " under 8 pt";
            }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(small, 0);
}

// A slip as read back: its lines of words, top to bottom.
struct Read_slip {
    size_t sheet;
    std::vector<std::vector<const Pdf_word*>> lines;
};

// The slips of the sheets in reading order. Each begins with its title's
// first word, the grade label in brackets; every other word belongs to the
// nearest slip above and to the left of it.
std::vector<Read_slip> slips_of(const std::vector<Pdf_page>& pages, const std::string& first_word) {
    std::vector<Read_slip> slips;
    for (size_t p = 0; p < pages.size(); ++p) {
        std::vector<const Pdf_word*> anchors;
        for (const Pdf_word& word : pages[p].words)
            if (word.text == first_word) anchors.push_back(&word);
        std::sort(anchors.begin(), anchors.end(), [](const Pdf_word* a, const Pdf_word* b) {
            return a->y_min != b->y_min ? a->y_min < b->y_min : a->x_min < b->x_min;
        });
        std::vector<std::vector<const Pdf_word*>> words(anchors.size());
        for (const Pdf_word& word : pages[p].words) {
            if (word.y_min > pages[p].height - 2 * MARGIN) continue;  // the sheet's number
            // The lowest slip that begins above the word, and of those the
            // rightmost that begins left of it.
            int owner = -1;
            for (size_t a = 0; a < anchors.size(); ++a) {
                if (anchors[a]->x_min > word.x_min + 0.5 || anchors[a]->y_min > word.y_min + 0.5) continue;
                const Pdf_word* best = owner < 0 ? nullptr : anchors[static_cast<size_t>(owner)];
                if (best == nullptr || anchors[a]->y_min > best->y_min + 0.5 ||
                    (std::abs(anchors[a]->y_min - best->y_min) <= 0.5 && anchors[a]->x_min > best->x_min))
                    owner = static_cast<int>(a);
            }
            if (owner < 0) {
                ADD_FAILURE() << "sheet " << p + 1 << ": " << word.text << " outside every slip";
                continue;
            }
            words[static_cast<size_t>(owner)].push_back(&word);
        }
        for (auto& slip_words : words) {
            std::sort(slip_words.begin(), slip_words.end(),
                      [](const Pdf_word* a, const Pdf_word* b) { return a->y_min < b->y_min; });
            Read_slip slip{p, {}};
            for (const Pdf_word* word : slip_words) {
                if (slip.lines.empty() || std::abs(slip.lines.back().front()->y_min - word->y_min) > 1.5)
                    slip.lines.emplace_back();
                slip.lines.back().push_back(word);
            }
            for (auto& line : slip.lines)
                std::sort(line.begin(), line.end(),
                          [](const Pdf_word* a, const Pdf_word* b) { return a->x_min < b->x_min; });
            slips.push_back(std::move(slip));
        }
    }
    return slips;
}

std::string joined(const std::vector<const Pdf_word*>& line) {
    std::string text;
    for (const Pdf_word* word : line) text += word->text;
    return text;
}

// The figures of a read slip by row label and column (subjects, then 総合):
// each word under the column heading nearest to it.
std::map<std::pair<std::string, size_t>, std::string> slip_table(const Read_slip& slip,
                                                                 const std::vector<std::string>& labels) {
    std::map<std::pair<std::string, size_t>, std::string> table;
    std::vector<double> centres;
    size_t first_column = 0;
    for (const auto& line : slip.lines) {
        if (line.front()->text == labels.front()) {
            first_column += centres.size();
            centres.clear();
            for (size_t i = 1; i < line.size(); ++i) centres.push_back((line[i]->x_min + line[i]->x_max) / 2);
            continue;
        }
        if (std::find(labels.begin() + 1, labels.end(), line.front()->text) == labels.end() || centres.empty())
            continue;
        for (size_t i = 1; i < line.size(); ++i) {
            const double x = (line[i]->x_min + line[i]->x_max) / 2;
            size_t nearest = 0;
            for (size_t c = 1; c < centres.size(); ++c)
                if (std::abs(centres[c] - x) < std::abs(centres[nearest] - x)) nearest = c;
            const auto key = std::make_pair(line.front()->text, first_column + nearest);
            EXPECT_EQ(table.count(key), 0u) << line.front()->text << " " << line[i]->text << ": two in one cell";
            table[key] = line[i]->text;
        }
    }
    return table;
}

// Every slip of the PDF says what its record of 個票CSV.csv says: the title,
// the class, number and name, and each figure in its row and column; each
// class from a new sheet, its sheets full but for the last.
void expect_slips_as_their_records(const Score_store& store, Cohort_mode mode, const Analysis_pdfs& pdfs) {
    const std::vector<Record> records = csv_records(render_analysis(store, mode)[1].bytes);
    ASSERT_GE(records.size(), 2u);
    const std::string grade = cp932_to_utf8(stored_text(store.settings.grade_label));
    const std::string exam = cp932_to_utf8(stored_text(store.settings.exam_name));
    const std::vector<Read_slip> slips = slips_of(pdfs.slips, "［" + grade + "］");
    ASSERT_EQ(slips.size(), records.size() - 1);
    const std::string cohort = mode == Cohort_mode::grade ? "学年" : "類型";
    const std::vector<std::string> labels = {"科目",          "得点",   "満点",          "学級平均",
                                             cohort + "平均", "組順位", cohort + "順位", "偏差値"};
    // The rows of figures, as the record has them for each subject.
    const std::vector<std::string> rows(labels.begin() + 1, labels.end());
    const Record& header = records[0];
    const size_t subjects = (header.size() - 5 - 6) / 8;

    std::map<std::string, std::vector<size_t>> sheets_of_class;  // slips per sheet, in order
    for (size_t i = 0; i < slips.size(); ++i) {
        const Record& record = records[i + 1];
        const Read_slip& slip = slips[i];
        SCOPED_TRACE("slip " + std::to_string(i + 1) + ": " + record[2] + "組 " + record[3] + "番");
        ASSERT_GE(slip.lines.size(), 2u);
        EXPECT_EQ(joined(slip.lines[0]), without_spaces("［" + grade + "］" + exam + "個人成績票"));
        EXPECT_EQ(joined(slip.lines[1]), without_spaces(record[2] + "組" + record[3] + "番" + record[4]));
        // The chart's caption, and beside it what 総合's score is.
        EXPECT_TRUE(std::any_of(slip.lines.begin(), slip.lines.end(), [&](const auto& line) {
            return joined(line) == "偏差値（50が" + cohort + "平均）総合の得点は平均点";
        }));
        const auto table = slip_table(slip, labels);
        size_t shown = 0;
        for (size_t c = 0; c <= subjects; ++c)
            for (size_t r = 0; r < rows.size(); ++r) {
                std::string expected;
                if (c < subjects)
                    expected = record[5 + 8 * c + 1 + r];
                else if (r != 1)  // 総合 has no full marks
                    expected = record[5 + 8 * subjects + (r == 0 ? 0 : r - 1)];
                const auto found = table.find({rows[r], c});
                const std::string got = found == table.end() ? "" : found->second;
                EXPECT_EQ(got, expected) << rows[r] << " of column " << c + 1;
                shown += !got.empty();
            }
        EXPECT_EQ(shown, table.size()) << "a figure outside the table's columns";
        auto& sheets = sheets_of_class[record[2]];
        if (sheets.empty() || slips[i - 1].sheet != slip.sheet)
            sheets.push_back(1);
        else
            ++sheets.back();
        if (i > 0 && records[i][2] != record[2]) {
            EXPECT_NE(slips[i - 1].sheet, slip.sheet) << "a class shares a sheet";
        }
    }
    size_t most = 0;
    for (const auto& [k, sheets] : sheets_of_class)
        for (size_t n : sheets) most = std::max(most, n);
    EXPECT_LE(most, static_cast<size_t>(SLIPS_ACROSS * SLIPS_DOWN));
    for (const auto& [k, sheets] : sheets_of_class)
        for (size_t s = 0; s + 1 < sheets.size(); ++s) EXPECT_EQ(sheets[s], most) << k << "組, sheet " << s + 1;
    EXPECT_EQ(pdfs.slips.size(), slips.back().sheet + 1) << "no sheet without a slip";
}

// Each group's sheets under its title, its table's figures as 分析CSV.csv has
// them, and under every distributed column's histogram its class labels and
// its mean.
void expect_analysis_as_its_records(const Score_store& store, Cohort_mode mode, const Analysis_pdfs& pdfs) {
    const std::vector<Record> records = csv_records(render_analysis(store, mode)[0].bytes);
    ASSERT_GE(records.size(), 2u);
    const std::string grade = cp932_to_utf8(stored_text(store.settings.grade_label));
    std::map<std::string, std::vector<size_t>> sheets;  // of each group, by its name
    std::vector<std::string> order;
    for (size_t p = 0; p < pdfs.analysis.size(); ++p) {
        const auto lines = test::pdf_lines(pdfs.analysis[p]);
        ASSERT_FALSE(lines.empty());
        const std::string& last = lines.front().back();
        const std::string word = "成績分析（";
        ASSERT_EQ(last.compare(0, word.size(), word), 0) << last;
        std::string group = last.substr(word.size());
        const bool continued =
            group.size() > std::string("（続き）").size() &&
            group.compare(group.size() - std::string("（続き）").size(), std::string::npos, "（続き）") == 0;
        if (continued) group.erase(group.size() - std::string("（続き）").size());
        group.erase(group.size() - std::string("）").size());
        EXPECT_EQ(lines.front().front(), "［" + grade + "］");
        if (!continued) order.push_back(group);
        EXPECT_EQ(continued, !sheets[group].empty()) << "sheet " << p + 1;
        sheets[group].push_back(p);
    }
    std::vector<std::string> groups;
    for (size_t r = 1; r < records.size(); ++r)
        if (groups.empty() || groups.back() != records[r][2]) groups.push_back(records[r][2]);
    EXPECT_EQ(order, groups);

    for (size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        SCOPED_TRACE(record[2] + " " + record[3]);
        const std::vector<size_t>& pages = sheets[record[2]];
        ASSERT_FALSE(pages.empty());
        // The table's row: the column's name, then every figure there is, in order.
        std::vector<std::string> expected{record[3]};
        for (size_t f = 4; f < 11; ++f)
            if (!record[f].empty()) expected.push_back(record[f]);
        for (size_t f = 21; f < 31; ++f)
            if (!record[f].empty()) expected.push_back(record[f]);
        bool found = false;
        for (const auto& line : test::pdf_lines(pdfs.analysis[pages.front()]))
            if (line.front() == record[3] && line.size() > 1) {
                EXPECT_EQ(line, expected);
                found = true;
                break;
            }
        EXPECT_TRUE(found) << "the table's row";
        if (record[11].empty()) continue;  // not distributed: no histogram
        std::multiset<std::string> words;
        for (size_t p : pages)
            for (const Pdf_word& word : pdfs.analysis[p].words) words.insert(word.text);
        for (size_t f = 11; f < 21; ++f) EXPECT_GE(words.count(record[f]), 1u) << "class label " << record[f];
        if (!record[6].empty()) {
            EXPECT_GE(words.count(record[6]), 2u) << "the mean in the table and over the plot";
        }
    }
}

std::unique_ptr<Score_store> demo() {
    return test::processed_store(test::read_file(std::string(KOTENA_SOURCE_DIR) + "/samples/demo.csv"));
}

std::unique_ptr<Score_store> limit() { return test::processed_store(bench::largest_score_file()); }

// Ties, an absence, an elective, full marks 0, 200 and 50, quotes in the
// exam name: the hand-worked case of the CSV files.
std::unique_ptr<Score_store> awkward() {
    return test::processed_store(test::golden("analysis-and-slips-csv/input.csv"),
                                 test::settings_with("２学期\"実力\"テスト", "２年", 15, 7));
}

TEST(analysis_pdf_test, the_demo_on_b4_and_a4_says_what_its_csv_files_say) {
    const auto store = demo();
    for (const Paper_size* paper : {&b4, &a4}) {
        const Analysis_pdfs pdfs = read_back(*store, Cohort_mode::grade, paper->paper);
        expect_on_the_sheets(pdfs, *paper);
        expect_slips_as_their_records(*store, Cohort_mode::grade, pdfs);
        expect_analysis_as_its_records(*store, Cohort_mode::grade, pdfs);
    }
}

TEST(analysis_pdf_test, the_awkward_case_says_what_its_csv_files_say_in_both_modes) {
    const auto store = awkward();
    for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track}) {
        SCOPED_TRACE(mode == Cohort_mode::grade ? "学年" : "類型");
        const Analysis_pdfs pdfs = read_back(*store, mode, Paper::a3);
        expect_on_the_sheets(pdfs, a3);
        expect_slips_as_their_records(*store, mode, pdfs);
        expect_analysis_as_its_records(*store, mode, pdfs);
    }
}

// 600 slips of 25 subjects and 14 groups of 26 columns each.
TEST(analysis_pdf_test, the_limit_file_on_a4_says_what_its_csv_files_say) {
    const auto store = limit();
    const Analysis_pdfs pdfs = read_back(*store, Cohort_mode::track, Paper::a4);
    expect_on_the_sheets(pdfs, a4);
    expect_slips_as_their_records(*store, Cohort_mode::track, pdfs);
    expect_analysis_as_its_records(*store, Cohort_mode::track, pdfs);
}

}  // namespace
}  // namespace kotena
