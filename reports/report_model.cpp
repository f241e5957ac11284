#include "reports/report_model.h"

#include <cassert>
#include <string>
#include <vector>

#include "data/rounding.h"
#include "platform/cp932.h"
#include "reports/model_builder.h"

namespace kotena {

double shown_value(const Cell& cell) {
    return cell.kind() == Cell_kind::average1 ? round1(cell.value()) : cell.value();
}

Page_cells page_cells(const Report& report, const Table& table, const Row& row, const Page& page) {
    // Every row of a table holds its lead cells and a group for each of its
    // groups, and a page shows some of them.
    assert(row.cell_count == static_cast<uint32_t>(table.lead + table.group_count * table.group_width));
    assert(page.first >= 0 && page.first <= page.last + 1 && page.last < table.group_count);
    assert(row.first_cell + row.cell_count <= report.cells.size());
    const Cell* cells = report.cells.data() + row.first_cell;
    const Cell* groups = cells + table.lead;
    return {{cells, groups},
            {groups + static_cast<ptrdiff_t>(page.first) * table.group_width,
             groups + static_cast<ptrdiff_t>(page.last + 1) * table.group_width}};
}

namespace {

enum class Pages { all, full, remainder };

// Where a format spells a word of the model its own way: in the files as
// teachers know them, or where its layout needs it.
struct Spelling {
    Output_format format;
    Table_kind table;
    Pages pages;
    std::string_view word, spelled;  // UTF-8 here, CP932 once converted
};

const std::vector<Spelling>& spellings() {
    using F = Output_format;
    using T = Table_kind;
    static const std::vector<Spelling> table = [] {
        std::vector<Spelling> utf8 = {
            // Text files: the name heading in ASCII spaces, and the averages
            // headings five bytes wide, over the five-byte columns below.
            {F::text, T::averages, Pages::all, "平　均", "平 均"},
            {F::text, T::counts, Pages::all, "総　数", "総 数"},
            {F::text, T::attendance, Pages::all, "氏　　　　　名", "氏          名"},
            {F::text, T::ranking, Pages::all, "氏　　　　　名", "氏          名"},
            {F::text, T::tally, Pages::all, "氏　　　　　名", "氏          名"},
            {F::text, T::sheet, Pages::all, "氏　　　　　名", "氏          名"},
            // Text tally in track mode: 類計 for the cohort average, and for
            // the deviation on full pages.
            {F::text, T::tally, Pages::all, "類型平均点", "類計平均点"},
            {F::text, T::tally, Pages::full, "類型標準偏差", "類計標準偏差"},
            // Text sheet: on its remainder page the labels stand one byte to
            // the right.
            {F::text, T::sheet, Pages::remainder, "学級平均点", " 学級平均点"},
            {F::text, T::sheet, Pages::remainder, "学年平均点", " 学年平均点"},
            {F::text, T::sheet, Pages::remainder, "類型平均点", " 類型平均点"},
            {F::text, T::sheet, Pages::remainder, "学級標準偏差", " 学級標準偏差"},
            {F::text, T::sheet, Pages::remainder, "学年標準偏差", " 学年標準偏差"},
            {F::text, T::sheet, Pages::remainder, "類型標準偏差", " 類型標準偏差"},
            // CSV tally in track mode: 類計 for the cohort average on its
            // remainder page; ideographic spaces around the exam name.
            {F::csv, T::tally, Pages::remainder, "類型平均点", "類計平均点"},
            {F::csv, T::tally, Pages::all, "  ", "　"},
            // LaTeX files: their own headings. The sheet's first column is
            // the class rank all the same.
            {F::latex, T::averages, Pages::all, "平　均", "平均点"},
            {F::latex, T::tally, Pages::all, "平均", "平　均"},
            {F::latex, T::sheet, Pages::all, "順", "番"},
            {F::latex, T::sheet, Pages::all, "平均点", "平　均"},
            {F::latex, T::sheet, Pages::all, "組順", "級順"},
            // LaTeX sheet: the name column blank but as wide as a name, and
            // the gap of the note as TeX makes one.
            {F::latex, T::sheet, Pages::all, ". . . . . . . ", "　　　　　　　"},
            {F::latex, T::sheet, Pages::all, "※ [   ]内は学年順位です。", "※ [\\hspace{2zw}]内は学年順位です。"},
            {F::latex, T::sheet, Pages::all, "※ [   ]内は類型順位です。", "※ [\\hspace{2zw}]内は類型順位です。"},
        };
        // Converted once; the CP932 texts live as long as the program.
        static std::vector<std::string> texts;
        texts.reserve(2 * utf8.size());
        for (Spelling& s : utf8) {
            texts.push_back(cp932_literal(s.word));
            s.word = texts.back();
            texts.push_back(cp932_literal(s.spelled));
            s.spelled = texts.back();
        }
        return utf8;
    }();
    return table;
}

// The stored texts a report of `kind` holds: the grade label and the exam
// name in its titles, the subject names in its headers (all reports but the
// cohort list), the names of every class's students (all but the averages).
std::vector<std::string_view> stored_texts_of(Report_kind kind, const Score_store& store) {
    std::vector<std::string_view> texts{stored_text(store.settings.grade_label), stored_text(store.settings.exam_name)};
    if (kind != Report_kind::cohort_list)
        for (int s = 0; s < store.subject_count; ++s)
            texts.push_back(stored_text(store.subjects[static_cast<size_t>(s)].name));
    if (kind != Report_kind::averages)
        for (int k = 1; k <= store.class_count; ++k)
            for (int r = 1;; ++r) {
                const int i = attendance_student(store, k, r);
                if (i == 0) break;
                texts.push_back(stored_text(store.students[static_cast<size_t>(i)].name));
            }
    return texts;
}

}  // namespace

std::string_view spelled(Output_format format, const Table& table, const Page& page, std::string_view word) {
    const Pages side = page.full ? Pages::full : Pages::remainder;
    for (const Spelling& s : spellings())
        if (s.format == format && s.table == table.kind && (s.pages == Pages::all || s.pages == side) && s.word == word)
            return s.spelled;
    return word;
}

Report report_head(Report_kind kind, const Score_store& store, Cohort_mode mode) {
    Report report;
    report.kind = kind;
    report.mode = mode;
    report.cohort_word = mode == Cohort_mode::grade ? SJ("学年") : SJ("類型");
    report.max_class_size = store.max_class_size;
    report.classes_per_page = store.settings.classes_per_page;
    report.subjects_per_page = store.settings.subjects_per_page;
    report.stored_texts = stored_texts_of(kind, store);
    return report;
}

}  // namespace kotena
