#include "reports/csv_record.h"

#include "test_support.h"

namespace kotena {
namespace {

using test::sj;

// Text stands between quotes; a quote inside is doubled (csv_text), so every
// CSV reader finds the field whole.
TEST(csv_record_test, text_is_quoted_with_inner_quotes_doubled) {
    Report_stream out;
    Csv_record(out).text("").text("a,b").text("say \"hi\"").text(sj("表")).end();
    EXPECT_EQ(out.bytes(), "\"\",\"a,b\",\"say \"\"hi\"\"\",\"" + sj("表") + "\"\r\n");
}

TEST(csv_record_test, fields_are_joined_by_commas_and_widths_pad_inside_the_field) {
    Report_stream out;
    Csv_record record(out);
    record.empty().text("a").real(74.25, 6).real(56.9).empty(2).text("b").then(" ");
    Report_stream& field = record.field();
    field.set_width(3);
    field.write_int(7);
    record.end();
    Csv_record(out).real(2000.0).end();
    out.end_line();
    EXPECT_EQ(out.bytes(), ",\"a\", 74.25,56.9,,,\"b\" ,  7\r\n2000\r\n\r\n");
}

}  // namespace
}  // namespace kotena
