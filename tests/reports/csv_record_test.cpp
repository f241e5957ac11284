#include "reports/csv_record.h"

#include "test_support.h"

namespace kotena {
namespace {

using test::sj;

// Text reaches a cell unchanged between quotes: nothing is escaped, doubled
// or dropped, whatever the bytes.
TEST(csv_record_test, text_is_quoted_and_never_escaped) {
    struct Case {
        std::string text;
        std::string cell;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"hi\"\""},
        {"\"", "\"\"\""},
        {"# $ % & _ { } ~ \\", "\"# $ % & _ { } ~ \\\""},
        {"\x82", "\"\x82\""},                // a lone lead byte stays as it is
        {"ab\x82", "\"ab\x82\""},            // also at the end, right before the closing quote
        {sj("表"), "\"" + sj("表") + "\""},  // trail byte 0x5C, a backslash in ASCII
        {" x ", "\" x \""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csv_quoted(c.text), c.cell) << c.text;
        Report_stream out;
        Csv_record(out).text(c.text).end();
        EXPECT_EQ(out.bytes(), c.cell + "\r\n") << c.text;
    }
}

TEST(csv_record_test, fields_are_joined_by_commas_and_widths_pad_inside_the_field) {
    Report_stream out;
    Csv_record record(out);
    record.empty().text("a").integer(7, 3).real(74.25, 6).real(56.9).integer(-4).empty(2).bare(" ").text("b").then(" ");
    record.end();
    Csv_record(out).integer(12, 1).real(2000.0).end();
    out.end_line();
    EXPECT_EQ(out.bytes(), ",\"a\",  7, 74.25,56.9,-4,,, ,\"b\" \r\n12,2000\r\n\r\n");
}

}  // namespace
}  // namespace kotena
