#include "reports/report_model.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "test_support.h"

namespace kotena {
namespace {

using test::sj;

// A format's spelling holds only in the tables and on the pages it is made
// for; everywhere else a word is the model's own.
TEST(report_model_test, a_word_is_spelled_the_formats_way_only_where_the_table_says) {
    const Page full{0, 14, 1, true}, remainder{15, 15, 2, false};
    const struct {
        Output_format format;
        Table_kind table;
        const Page& page;
        const char* word;
        const char* spelled;
    } cases[] = {
        {Output_format::text, Table_kind::tally, full, "類型平均点", "類計平均点"},
        {Output_format::text, Table_kind::tally, remainder, "類型平均点", "類計平均点"},
        {Output_format::text, Table_kind::tally, full, "類型標準偏差", "類計標準偏差"},
        {Output_format::text, Table_kind::tally, remainder, "類型標準偏差", "類型標準偏差"},
        {Output_format::text, Table_kind::sheet, full, "類型平均点", "類型平均点"},
        {Output_format::text, Table_kind::sheet, remainder, "学級平均点", " 学級平均点"},
        {Output_format::csv, Table_kind::tally, full, "類型平均点", "類型平均点"},
        {Output_format::csv, Table_kind::tally, remainder, "類型平均点", "類計平均点"},
        {Output_format::csv, Table_kind::sheet, remainder, "類型平均点", "類型平均点"},
        {Output_format::latex, Table_kind::sheet, full, "順", "番"},
        {Output_format::latex, Table_kind::sheet, remainder, "組順", "級順"},
        {Output_format::latex, Table_kind::tally, full, "組順", "組順"},
        {Output_format::latex, Table_kind::attendance, full, "順", "順"},
        {Output_format::text, Table_kind::attendance, full, "氏　　　　　名", "氏          名"},
        {Output_format::text, Table_kind::roster, full, "氏　　　　　名", "氏　　　　　名"},
        {Output_format::csv, Table_kind::attendance, full, "氏　　　　　名", "氏　　　　　名"},
        {Output_format::text, Table_kind::averages, full, "平　均", "平 均"},
        {Output_format::latex, Table_kind::averages, full, "平　均", "平均点"},
        {Output_format::latex, Table_kind::counts, full, "総　数", "総　数"},
    };
    for (const auto& c : cases) {
        Table table{};
        table.kind = c.table;
        const std::string word = sj(c.word);
        EXPECT_EQ(spelled(c.format, table, c.page, word), sj(c.spelled))
            << c.word << " in table " << static_cast<int>(c.table) << (c.page.full ? " full" : " remainder");
    }
}

// Where each stored text is: the same field of the store is the same text.
using Text_place = std::pair<const char*, size_t>;

Text_place place_of(std::string_view text) { return {text.data(), text.size()}; }

// The stored texts a whole model holds in its titles and text cells.
std::set<Text_place> texts_held(const Report& report) {
    std::set<Text_place> held;
    for (const Table& table : report.tables) {
        held.insert(place_of(table.title.grade));
        held.insert(place_of(table.title.exam));
        for (const Cell& part : table.title.parts())
            if (part.kind() == Cell_kind::text) held.insert(place_of(part.text()));
    }
    for (const Cell& cell : report.cells)
        if (cell.kind() == Cell_kind::text) held.insert(place_of(cell.text()));
    return held;
}

// The head of a report lists the stored texts before the tables are made
// (the LaTeX head needs them): exactly those its tables then hold.
TEST(report_model_test, the_head_lists_every_stored_text_the_tables_hold) {
    std::mt19937 random(15);
    test::Random_file_shape shape;
    shape.classes = 4;
    shape.subjects = 5;
    const auto store = test::processed_store(test::random_score_file(random, shape));
    const struct {
        const char* what;
        Report (*model)(const Score_store&, Cohort_mode);
        size_t texts;  // grade label, exam name, subject names, student names
    } cases[] = {
        {"averages report", averages_model, 2 + 5},
        {"cohort list", cohort_list_model, 2 + static_cast<size_t>(store->student_count)},
        {"class reports", class_reports_model, 2 + 5 + static_cast<size_t>(store->student_count)},
        {"roster", roster_model, 2 + 5 + static_cast<size_t>(store->student_count)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Report report = c.model(*store, Cohort_mode::grade);
        std::set<Text_place> listed;
        for (std::string_view text : report.stored_texts) listed.insert(place_of(text));
        EXPECT_EQ(report.stored_texts.size(), c.texts);
        EXPECT_EQ(listed.size(), c.texts);
        EXPECT_EQ(listed, texts_held(report));
    }
}

}  // namespace
}  // namespace kotena
