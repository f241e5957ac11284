// What a report says, decided once for every way it is written.
//
// A model is built from the const store and the cohort mode. A renderer (the
// text, LaTeX and CSV renderers, the roster, a page painter) reads it and
// decides only how each piece looks in its form: widths, padding, separators,
// rules, fonts. Every decision about content is made here and nowhere else:
// which student stands on which line, the standing of a student (ranked, some
// absences, no score) and the marks that stand in for the ranks of an
// unranked one, the blank columns of the individual sheet, which values have
// no data, the words that change with the cohort mode, the title words, and
// how tables are cut into pages.
//
// Shape:
//   Report  the tables of one report file, in the order they are written.
//   Table   a title, rows and pages. Every row of a table has the same cells:
//           `lead` cells first, then one group of `group_width` cells for
//           each of the table's groups (a class of the cohort list, a subject
//           of the other reports), in group order.
//   Page    a run of groups printed together, with the lead cells before
//           them: a page shows the title and every row of its table, cut to
//           the lead cells and the groups first..last. Pages of a table are
//           printed in order (full pages first, then the remainder page).
//   Row     its kind (a heading, a class's line, a student's line, a summary
//           line ...) and its cells.
//   Cell    its kind and value (below).
//
// The tables and their cells. Words of the model are `word` cells (the text
// and CSV files spell them like this, the PDF draws them); stored text is
// `text`; marks carry the text that stands in their place.
//
//   averages report (Report_kind::averages): tables `averages` and `counts`,
//   one page each, no page numbers; one group per subject (width 1), lead 2.
//   Titles: exam name, ：平均点一覧表 | ：受験者総数一覧表, after the grade label.
//     header       [empty] [word 平　均 | 総　数] [text subject name]...
//     class_line   [word "１　組"] [average2 class average | integer examinees]
//                  then per subject [average2 | missing] or [integer takers]
//     cohort_line  [word 学　年 | 類　型] [average2 | integer] then per
//                  subject the cohort values as above
//     The overall averages are never missing: a class without ranked students
//     shows its stored 2000.
//
//   cohort list (Report_kind::cohort_list): tables `attendance`, `ranking`
//   and `posting`, paged by classes_per_page; one group per class, lead 0.
//   Titles: 成績一覧表（出席番号順） | 成績一覧表（高得点順）, exam name, after the
//   grade label. Attendance and ranking groups have 5 cells, posting groups 4:
//     class_heading   [word class label] [word 組] [empty]...
//     column_heading  [word 順] [word 位] [word 平均点] [word 番] [word 氏　　　　　名]
//                     posting: [順] [位] [empty] [平均点]
//     class_average   [word 組] [word 年 | 類] [average1 class average] [empty] [empty]
//                     posting: [組] [年 | 類] [empty] [average1]
//     student (max_class_size lines; line r shows the class's r-th student in
//     attendance order, or by class rank in the ranking and posting tables)
//       ranked       [rank class] [rank cohort] [average1] [integer number] [text name]
//       some absent  [some_absent **] [some_absent ***] [average1 kept average] [integer] [text]
//       no score     [no_score **] [no_score ***] [no_score ****] [integer] [text]
//       beyond the class size: empty_slot [..] [...] [.....] [..] [..............]
//       posting      ranked [rank] [rank] [word * | empty] [average1];
//                    the * marks a number outside 1..25; unranked
//                    [** ] [***] [empty] [****] of its mark kind;
//                    beyond the class size [..] [...] [empty] [.....]
//
//   class reports (Report_kind::class_reports): a `tally` table for each
//   class, then a `sheet` table for each class; paged by subjects_per_page;
//   one group per subject (width 1), lead 5.
//   Titles: tally  grade label, class label, 組, "  ", exam name, "  ", 集計結果１;
//           sheet  《, grade label, class label, 組, ：, exam name, 個人票 ... 》.
//     header   tally [番] [氏　　　　　名] [平均] [級順] [年順 | 類順] [text subject name]...
//              sheet [順] [氏　　　　　名] [平均点] [組順] [年順 | 類順] [text subject name]...
//     student  tally, one per student in attendance order:
//                ranked       [integer number] [text name] [average2] [rank class] [rank cohort]
//                some absent  [integer] [text] [average2 kept average] [some_absent **] [some_absent ***]
//                no score     [integer] [text] [no_score *****] [no_score **] [no_score ***]
//              sheet, one per position u = 1..size; each column shows position
//              u of its own ordered list of the class:
//                [rank class | ** of the unranked student's mark kind]
//                [word ". . . . . . . ": no name; the teacher writes it in]
//                [average2 | empty for an unranked student]
//                [rank class | empty] [rank cohort | empty]
//              then per subject [result | missing (no score)]
//     summary  four lines (Row::line): [empty] [word label] [average2 first
//              value, never missing] [empty] [empty], then per subject
//              [average2 | missing]; only the class lines have missing cells.
//              The label is 学級平均点, 学年平均点 or 類型平均点, 学級標準偏差,
//              学年標準偏差 or 類型標準偏差.
//     The sheet carries Table::note, ※ [   ]内は学年順位です。 (類型 in track mode).
//
//   roster (Report_kind::roster): a `roster` table per class, one page with
//   every subject, no page numbers; lead 5, one group per subject. Title:
//   grade label, class label, 組 (and Title::exam, on a line of its own).
//   Rows: the tally's header, a full_marks and a weights line (lead empty,
//   [integer] per subject), the tally's student lines and its four summary
//   lines. The roster shows the store's own 999 where the tally has marks:
//   the marks of an unranked student are 999, and a missing score is the
//   result 999 ranked 999.
//
// For a renderer:
// - Walk report.tables in order, each table's pages_of() in order, and on
//   each page its rows_of(); page_cells() gives the lead cells and the
//   page's groups of a row. Table::numbered says whether page titles carry
//   Title::page_word and Page::number.
// - Write each word as spelled() gives it for the format, stored text
//   through the format's text function (report_text.h), marks as they are.
//   A renderer adds only spacing, padding, quotes, rules and markup.
// - Report::max_class_size, classes_per_page and subjects_per_page are
//   there for layouts that follow them (the LaTeX spacing lines).
//
// Where a format's words differ from the model's. The spellings are one
// table in report_model.cpp (spelled()); the rest are layouts of the files
// as teachers know them, kept as they are:
// - Text files: 氏名 headings with ASCII spaces, and 平 均 / 総 数 over the
//   five-byte columns of the averages report; the tally's track-mode cohort
//   labels 類計平均点 on every page and 類計標準偏差 on full pages; the sheet's
//   labels one byte to the right on its remainder page. Labels are spaced
//   out with ASCII spaces and padded to their column. The averages report's
//   titles stand in 【】.
// - LaTeX files: 平均点 over the averages; the class reports' own headings
//   平　均 (tally and sheet) and, on the sheet, 番 and 級順 where the model
//   says 順 and 組順 (its first column is still the class rank); seven
//   ideographic spaces for the sheet's name filler; the note's gap as
//   \hspace{2zw}. Labels are spaced out with ideographic spaces. The
//   attendance and ranking tables leave out the marks of unranked students
//   and of lines beyond the class size (empty cells), and the tally's
//   title stands in 《》 like the sheet's.
// - CSV files: the tally's track-mode cohort average 類計平均点 on its
//   remainder page, and ideographic spaces around the exam name in the
//   tally's title. Cohort-list titles carry no grade label, and the
//   posting table's title stands unquoted.
// - Text and CSV put the posting table on one line (LaTeX and the PDF page
//   it as the model does); the CSV cohort list shows class averages as
//   stored, with two decimals; the averages report's title carries the grade
//   label only in LaTeX and the PDF.
// - The PDF draws the model's words; like the LaTeX file it leaves out the
//   marks of the attendance and ranking tables and the sheet's name filler.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "data/score_store.h"
#include "reports/output_choice.h"

namespace kotena {

enum class Cell_kind : uint8_t {
    empty,     // nothing
    text,      // text(): stored text, CP932 (names, subject names, the exam
               // name): not yet made safe for any format, which is each
               // renderer's text function
    word,      // text(): a word of the report (a heading, a label, a class
               // label), written as spelled() gives it
    integer,   // integer(): an attendance number, a count, full marks, a weight
    rank,      // integer(): a class, cohort or subject rank
    average1,  // value(): a stored average the report shows rounded to one
               // decimal; shown_value() gives it
    average2,  // value(): a stored average or deviation, shown as stored
               // (a whole number of hundredths)
    result,    // a subject result: integer() the score, subject_rank() its rank in the cohort
    missing,   // a value the store has no data for: a class or cohort value
               // of NO_DATA_AVERAGE, or a subject without a score (999)
    // Marks: text() is the mark that stands in the cell's place (**, dots).
    some_absent,  // stands for a rank (and in the posting table the average)
                  // of an unranked student with some absences (status 1)
    no_score,     // stands for a rank or the average of an unranked student
                  // without any score (status 2)
    empty_slot,   // a line beyond the class size
};

class Cell {
public:
    // An empty cell.
    Cell() : Cell(Cell_kind::empty) {}
    static Cell of_kind(Cell_kind kind) { return Cell(kind); }
    static Cell of_text(std::string_view text, Cell_kind kind = Cell_kind::text) {
        Cell cell(kind);
        cell.text_ = text.data();
        cell.size_ = static_cast<uint16_t>(text.size() < UINT16_MAX ? text.size() : UINT16_MAX);
        return cell;
    }
    static Cell of_word(std::string_view word) { return of_text(word, Cell_kind::word); }
    // A mark of kind some_absent, no_score or empty_slot.
    static Cell of_mark(Cell_kind kind, std::string_view mark) { return of_text(mark, kind); }
    static Cell of_integer(int32_t n, Cell_kind kind = Cell_kind::integer) {
        Cell cell(kind);
        cell.number_ = n;
        return cell;
    }
    static Cell of_value(double x, Cell_kind kind) {
        Cell cell(kind);
        cell.value_ = x;
        return cell;
    }
    static Cell of_result(int32_t score, int32_t subject_rank) {
        Cell cell(Cell_kind::result);
        cell.number_ = score;
        cell.second_ = subject_rank;
        return cell;
    }

    Cell_kind kind() const { return kind_; }
    // The cell's value, as its kind says; a kind without that value gives an
    // empty text or zero.
    std::string_view text() const {
        return has_text() && text_ != nullptr ? std::string_view(text_, size_) : std::string_view();
    }
    int32_t integer() const { return number_; }
    int32_t subject_rank() const { return kind_ == Cell_kind::result ? second_ : 0; }
    double value() const { return kind_ == Cell_kind::average1 || kind_ == Cell_kind::average2 ? value_ : 0.0; }

private:
    explicit Cell(Cell_kind kind) : kind_(kind), value_(0.0) {}
    bool has_text() const {
        return kind_ == Cell_kind::text || kind_ == Cell_kind::word || kind_ == Cell_kind::some_absent ||
               kind_ == Cell_kind::no_score || kind_ == Cell_kind::empty_slot;
    }

    // 16 bytes: a report at the limits has some 70 000 cells.
    Cell_kind kind_;
    uint16_t size_ = 0;
    int32_t number_ = 0;
    union {
        double value_;
        const char* text_;
        int32_t second_;
    };
};

// The number an average1 or average2 cell shows: round1 of the stored value,
// or the stored value.
double shown_value(const Cell& cell);

enum class Report_kind : uint8_t { averages, cohort_list, class_reports, roster };

enum class Table_kind : uint8_t { averages, counts, attendance, ranking, posting, tally, sheet, roster };

enum class Row_kind : uint8_t {
    header,          // column headings
    class_heading,   // cohort list: the class labels
    column_heading,  // cohort list: the column words under each class
    class_average,   // cohort list: each class's average
    class_line,      // averages report: one class
    cohort_line,     // averages report: the cohort
    student,         // a student line
    summary,         // class reports and roster: one of four summary lines (Row::line)
    full_marks,      // roster
    weights,         // roster
};

// The summary lines in the order they are written.
enum class Summary_line : uint8_t { class_average, cohort_average, class_deviation, cohort_deviation };

struct Row {
    Row_kind kind;
    Summary_line line;  // summary rows only
    uint32_t first_cell;
    uint32_t cell_count;
};

// Groups first..last (0-based) of a table, with the lead cells.
struct Page {
    int first;
    int last;
    int number;  // 1, 2, ...; shown only when Table::numbered
    bool full;   // a full page holds the per-page count; the remainder page what is left
};

template <typename T>
struct Slice {
    const T* first;
    const T* last;
    const T* begin() const { return first; }
    const T* end() const { return last; }
    size_t size() const { return static_cast<size_t>(last - first); }
    const T& operator[](size_t i) const {
        assert(i < size());
        return first[i];
    }
};

// A table's title: its words and stored texts in the order they are written,
// and what goes around the page number of a numbered page. The grade label
// and the exam name stand apart too, for formats that place them on their
// own (before the title in brackets, on a line of their own).
class Title {
public:
    std::string_view grade;      // stored text
    std::string_view exam;       // stored text
    std::string_view page_word;  // before the page number: No.
    std::string_view closing;    // after the page number: the sheet's 》

    void add(const Cell& part) {
        assert(size_ < capacity);
        parts_[size_++] = part;
    }
    Slice<Cell> parts() const { return {parts_, parts_ + size_}; }

private:
    static constexpr size_t capacity = 8;
    Cell parts_[capacity];
    size_t size_ = 0;
};

struct Table {
    Table_kind kind;
    int class_index;  // tally, sheet, roster: class k of the store (1-based); else 0
    Title title;
    int lead;         // cells before the groups in every row
    int group_width;  // cells of one group
    int group_count;
    bool numbered;          // page titles carry the page number: the table has more than one page
    std::string_view note;  // a word: the sheet's note under the table; else empty
    uint32_t first_row, row_count;
    uint32_t first_page, page_count;
};

// Cells point into the report's own texts, so a report moves but is never
// copied.
struct Report {
    Report() = default;
    Report(Report&&) = default;
    Report& operator=(Report&&) = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    Report_kind kind = Report_kind::averages;
    Cohort_mode mode = Cohort_mode::grade;
    std::string_view cohort_word;  // 学年 / 類型
    // What the layouts of some forms depend on.
    int max_class_size = 0;
    int classes_per_page = 0;
    int subjects_per_page = 0;
    // Every stored text the report holds, in its titles and text cells, known
    // from its head on: a report made a table at a time writes its head
    // before its tables are made, and the LaTeX head depends on them.
    std::vector<std::string_view> stored_texts;

    std::vector<Table> tables;
    std::vector<Page> pages;
    std::vector<Row> rows;
    std::vector<Cell> cells;
    // Texts made for this report (class labels); cells point into it, so it
    // never grows once filled. Stored text is referred to in the store.
    std::vector<char> texts;

    Slice<Row> rows_of(const Table& table) const {
        return {rows.data() + table.first_row, rows.data() + table.first_row + table.row_count};
    }
    Slice<Page> pages_of(const Table& table) const {
        return {pages.data() + table.first_page, pages.data() + table.first_page + table.page_count};
    }
    Slice<Cell> cells_of(const Row& row) const {
        return {cells.data() + row.first_cell, cells.data() + row.first_cell + row.cell_count};
    }
};

// The cells of a row that a page shows: the lead cells, then the groups
// first..last.
struct Page_cells {
    Slice<Cell> lead;
    Slice<Cell> groups;  // (last - first + 1) * group_width cells
};
Page_cells page_cells(const Report& report, const Table& table, const Row& row, const Page& page);

// A word of `table` as `format` writes it on `page`: the model's word, or the
// format's own spelling where the table of spellings (report_model.cpp) has
// one.
std::string_view spelled(Output_format format, const Table& table, const Page& page, std::string_view word);

// The models of the reports. They refer to the store's text, so the store
// must outlive them.
Report averages_model(const Score_store& store, Cohort_mode mode);
Report cohort_list_model(const Score_store& store, Cohort_mode mode);
Report class_reports_model(const Score_store& store, Cohort_mode mode);
// The same tables of one kind (tally or sheet) one at a time, in class
// order: `table` gets a report holding only the next one, whose memory the
// one after it reuses.
void class_report_tables(const Score_store& store, Cohort_mode mode, Table_kind kind,
                         const std::function<void(const Report&)>& table);
// A report of a kind with its words and settings but no tables yet: what a
// report made a table at a time begins with.
Report report_head(Report_kind kind, const Score_store& store, Cohort_mode mode);
Report roster_model(const Score_store& store, Cohort_mode mode);

}  // namespace kotena
