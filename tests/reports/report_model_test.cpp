#include "reports/report_model.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kotena
