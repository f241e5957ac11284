#include "print/report_pages.h"

#include <cassert>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "platform/cp932.h"
#include "reports/format_real.h"

namespace kotena {

namespace {

// Every text of a report in Unicode, each distinct text converted once: the
// same name stands in several tables.
class Texts {
public:
    const std::string& operator()(std::string_view cp932) {
        const Key key{cp932.data(), cp932.size()};
        auto found = cache_.find(key);
        if (found != cache_.end()) return found->second;
        return cache_.emplace(key, cp932_to_utf8(cp932)).first->second;
    }

private:
    // Texts are told apart by where they are stored: in the store, the model
    // or the program, never moving while the report is made.
    struct Key {
        const char* data;
        size_t size;
        bool operator==(const Key& o) const { return data == o.data && size == o.size; }
    };
    struct Key_hash {
        size_t operator()(const Key& k) const { return std::hash<const void*>()(k.data) ^ k.size; }
    };
    std::unordered_map<Key, std::string, Key_hash> cache_;
};

std::string number(int32_t n) { return std::to_string(n); }

// An average as the LaTeX report writes it: at its natural length, without
// trailing zeros.
std::string value(const Cell& cell) {
    char text[real_text_room];
    const size_t length = format_real(shown_value(cell), false, text);
    return std::string(text, length);
}

Print_cell cell_of(std::string text, Cell_align align = Cell_align::center, int span = 1,
                   Cell_font font = Cell_font::mincho) {
    return {std::move(text), span, align, font};
}

class Page_builder {
public:
    explicit Page_builder(const Report& report) : report_(report) {}

    Print_document document() {
        Print_document document;
        for (const Table& table : report_.tables) {
            for (const Page& page : report_.pages_of(table)) {
                Print_block block = this->block(table, page);
                // The averages report's tables stand one under the other.
                if (report_.kind == Report_kind::averages && table.kind == Table_kind::counts &&
                    !document.pages.empty())
                    document.pages.back().blocks.push_back(std::move(block));
                else
                    document.pages.push_back({{std::move(block)}});
            }
        }
        return document;
    }

private:
    // A cell's value or words; marks only where `marks` says the table shows
    // them.
    std::string shown(const Cell& cell, bool marks = true) {
        switch (cell.kind()) {
            case Cell_kind::text:
            case Cell_kind::word:
                return texts_(cell.text());
            case Cell_kind::integer:
            case Cell_kind::rank:
            case Cell_kind::result:
                return number(cell.integer());
            case Cell_kind::average1:
            case Cell_kind::average2:
                return value(cell);
            case Cell_kind::some_absent:
            case Cell_kind::no_score:
            case Cell_kind::empty_slot:
                return marks ? texts_(cell.text()) : std::string();
            case Cell_kind::empty:
            case Cell_kind::missing:
                break;
        }
        return std::string();
    }

    // The title's words and stored texts, one after another. A run of
    // spaces among the words is one space, as the typeset LaTeX title shows
    // it; stored text is drawn as it is.
    std::string title_parts(const Table& table) {
        std::string title;
        for (const Cell& part : table.title.parts()) {
            const std::string& text = texts_(part.text());
            if (part.kind() == Cell_kind::word && text.find_first_not_of(' ') == std::string::npos)
                title += ' ';
            else
                title += text;
        }
        return title;
    }

    std::string numbered(const Table& table, const Page& page, const std::string& before) {
        return table.numbered ? before + texts_(table.title.page_word) + number(page.number) : std::string();
    }

    Print_block block(const Table& table, const Page& page) {
        switch (table.kind) {
            case Table_kind::averages:
            case Table_kind::counts:
                return averages_block(table, page);
            case Table_kind::attendance:
            case Table_kind::ranking:
                return roll_block(table, page);
            case Table_kind::posting:
                return posting_block(table, page);
            default:
                return class_block(table, page);
        }
    }

    Print_block averages_block(const Table& table, const Page& page) {
        Print_block block;
        block.title = "［" + texts_(table.title.grade) + "］ " + title_parts(table);
        Print_table& t = block.table;
        t.lead = table.lead;
        t.group_width = 1;
        t.header_rows = 1;
        for (const Row& row : report_.rows_of(table)) {
            const Page_cells cells = page_cells(report_, table, row, page);
            if (t.rule_after.empty()) t.rule_after.assign(cells.lead.size() + cells.groups.size(), true);
            Print_row out;
            const bool header = row.kind == Row_kind::header;
            out.push_back(cell_of(shown(cells.lead[0])));
            out.push_back(cell_of(shown(cells.lead[1]), header ? Cell_align::center : Cell_align::right));
            for (const Cell& cell : cells.groups)
                out.push_back(cell_of(shown(cell), header ? Cell_align::center : Cell_align::right));
            t.rows.push_back(std::move(out));
        }
        return block;
    }

    // The first two texts of a group as one: a class label and 組, or 順 and 位.
    std::string joined(const Cell* group) { return texts_(group[0].text()) + "　" + texts_(group[1].text()); }

    // A table of the cohort list: a group of columns for each class of the
    // page, `rules` saying which of them a rule follows; `fill` adds one
    // class's cells of a row.
    template <typename Fill>
    Print_block cohort_block(const Table& table, const Page& page, std::initializer_list<bool> rules, Fill fill) {
        Print_block block;
        block.title = "［" + texts_(table.title.grade) + "］" + title_parts(table) + numbered(table, page, " ");
        Print_table& t = block.table;
        t.group_width = static_cast<int>(rules.size());
        t.header_rows = 3;  // class heading, column heading, class average
        for (int k = page.first; k <= page.last; ++k) t.rule_after.insert(t.rule_after.end(), rules);
        for (const Row& row : report_.rows_of(table)) {
            const Slice<Cell> groups = page_cells(report_, table, row, page).groups;
            Print_row out;
            for (const Cell* g = groups.begin(); g != groups.end(); g += table.group_width) fill(row.kind, g, out);
            t.rows.push_back(std::move(out));
        }
        return block;
    }

    // The attendance and the ranking table: rank in class, rank in the
    // cohort, average, then number and name under one rule. As in the LaTeX
    // file, the marks of unranked students and of lines beyond the class size
    // are left out.
    Print_block roll_block(const Table& table, const Page& page) {
        return cohort_block(table, page, {true, true, true, false, true},
                            [this](Row_kind kind, const Cell* g, Print_row& out) {
                                switch (kind) {
                                    case Row_kind::class_heading:
                                        out.push_back(cell_of(joined(g), Cell_align::left, 5, Cell_font::gothic));
                                        break;
                                    case Row_kind::column_heading:
                                        out.push_back(cell_of(joined(g), Cell_align::center, 2));
                                        for (int c = 2; c < 5; ++c) out.push_back(cell_of(shown(g[c])));
                                        break;
                                    case Row_kind::class_average:
                                        out.push_back(cell_of(shown(g[0])));
                                        out.push_back(cell_of(shown(g[1])));
                                        out.push_back(cell_of(shown(g[2]), Cell_align::right));
                                        out.push_back(cell_of(std::string(), Cell_align::center, 2));
                                        break;
                                    default:
                                        for (int c = 0; c < 4; ++c)
                                            out.push_back(cell_of(shown(g[c], false), Cell_align::right));
                                        out.push_back(cell_of(shown(g[4], false), Cell_align::left));
                                }
                            });
    }

    // The table to post: rank in class, rank in the cohort with the mark of
    // a number outside 1..25 beside it, average.
    Print_block posting_block(const Table& table, const Page& page) {
        return cohort_block(
            table, page, {true, false, true, true}, [this](Row_kind kind, const Cell* g, Print_row& out) {
                switch (kind) {
                    case Row_kind::class_heading:
                        out.push_back(cell_of(joined(g), Cell_align::center, 4, Cell_font::gothic));
                        break;
                    case Row_kind::column_heading:
                        out.push_back(cell_of(joined(g), Cell_align::center, 3));
                        out.push_back(cell_of(shown(g[3])));
                        break;
                    case Row_kind::class_average:
                        out.push_back(cell_of(shown(g[0])));
                        out.push_back(cell_of(shown(g[1]), Cell_align::center, 2));
                        out.push_back(cell_of(shown(g[3]), Cell_align::right));
                        break;
                    default:
                        for (int c = 0; c < 4; ++c)
                            out.push_back(cell_of(shown(g[c]), c == 2 ? Cell_align::left : Cell_align::right));
                }
            });
    }

    // Spaced as the typeset LaTeX title, one space between 集計結果１ and No.;
    // the tally's title stands in 《》 like the sheet's.
    std::string class_title(const Table& table, const Page& page) {
        if (table.kind == Table_kind::tally) return "《" + title_parts(table) + numbered(table, page, " ") + "》";
        return title_parts(table) + numbered(table, page, " ") + (table.numbered ? "" : " ") +
               texts_(table.title.closing);
    }

    // The class tally and the individual sheet: five columns of the student
    // (or of the positions), then per subject the score and its rank in the
    // cohort, bracketed, under one rule.
    Print_block class_block(const Table& table, const Page& page) {
        Print_block block;
        block.title = class_title(table, page);
        // A continued part is marked after the number, inside the bracket.
        if (table.numbered) block.continued_at = block.title.size() - std::strlen("》");
        block.note = texts_(table.note);
        Print_table& t = block.table;
        t.lead = 5;
        t.group_width = 2;
        t.header_rows = 1;
        t.rule_after.assign(5, true);
        for (int s = page.first; s <= page.last; ++s) t.rule_after.insert(t.rule_after.end(), {false, true});
        const bool sheet = table.kind == Table_kind::sheet;
        // The sheet's name column is left blank for the teacher's hand, as in
        // the LaTeX file.
        for (const Row& row : report_.rows_of(table)) {
            const Page_cells cells = page_cells(report_, table, row, page);
            Print_row out;
            switch (row.kind) {
                case Row_kind::header:
                    for (const Cell& cell : cells.lead) out.push_back(cell_of(shown(cell)));
                    for (const Cell& cell : cells.groups) out.push_back(cell_of(shown(cell), Cell_align::center, 2));
                    break;
                case Row_kind::summary:
                    out.push_back(cell_of(shown(cells.lead[1]), Cell_align::left, 2));
                    out.push_back(cell_of(shown(cells.lead[2]), Cell_align::right));
                    out.push_back(cell_of(std::string(), Cell_align::center, 2));
                    for (const Cell& cell : cells.groups) out.push_back(cell_of(shown(cell), Cell_align::right, 2));
                    break;
                default:
                    for (size_t c = 0; c < 5; ++c) {
                        const std::string text = sheet && c == 1 ? std::string() : shown(cells.lead[c]);
                        out.push_back(cell_of(text, c == 1 ? Cell_align::left : Cell_align::right));
                    }
                    for (const Cell& cell : cells.groups) {
                        const bool scored = cell.kind() == Cell_kind::result;
                        out.push_back(cell_of(scored ? number(cell.integer()) + '[' : "[", Cell_align::right));
                        out.push_back(cell_of(scored ? number(cell.subject_rank()) + ']' : "]", Cell_align::right));
                    }
            }
            t.rows.push_back(std::move(out));
        }
        return block;
    }

    const Report& report_;
    Texts texts_;
};

}  // namespace

Print_document report_document(const Report& report) { return Page_builder(report).document(); }

Print_document printed_report(const Score_store& store, Cohort_mode mode, size_t n) {
    using Model = Report (*)(const Score_store&, Cohort_mode);
    static const Model models[] = {cohort_list_model, averages_model, class_reports_model};
    assert(n < std::size(models));
    return report_document(models[n](store, mode));
}

}  // namespace kotena
