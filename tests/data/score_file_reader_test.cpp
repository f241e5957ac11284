#include "data/score_file_reader.h"

#include "engine_fixture.h"
#include "platform/cp932.h"
#include "platform/text_lines.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::Temp_dir;
using test::write_file;

std::vector<std::string> all_lines(const std::string& path) {
    Line_reader reader(path);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line)) lines.emplace_back(line);
    return lines;
}

TEST(score_file_reader_test, lines_end_in_lf_with_an_optional_cr) {
    Temp_dir dir;
    write_file(dir.path("f"), "a\r\nb\nc\rd\r\n\r\nlast");
    EXPECT_EQ(all_lines(dir.path("f")), (std::vector<std::string>{"a", "b", "c\rd", "", "last"}));
}

TEST(score_file_reader_test, a_line_of_500_bytes_stops_reading) {
    Temp_dir dir;
    const std::string l499(499, 'x');
    write_file(dir.path("f"), "first\r\n" + l499 + "\r\n" + std::string(500, 'y') + "\r\nnever\r\n");
    EXPECT_EQ(all_lines(dir.path("f")), (std::vector<std::string>{"first", l499}));
    write_file(dir.path("g"), std::string(100000, 'z') + "\nnever\n");
    EXPECT_TRUE(all_lines(dir.path("g")).empty());
}

// The last line, padded with empty cells to `length` bytes, after a prefix of
// `prefix.size()` bytes: the reader once lost it when it was longer than all
// the bytes before it.
TEST(score_file_reader_test, the_last_line_is_read_whatever_its_length_relative_to_the_rest) {
    const std::string identify_prefix = "F,OTHER\r\n%,comment\r\n";
    const std::string pass_prefix = test::sj_lines({"F,KOTENA", "#,組,番,氏名,国語", "$,1,1,生徒Ａ,50"});
    auto padded = [](std::string line, size_t length) {
        line.resize(std::max(length, line.size()), ',');
        return line;
    };
    struct Length {
        const char* what;
        size_t length;  // 0: as long as the prefix
        int offset;
    };
    const Length lengths[] = {
        {"shorter than the prefix", 0, -5}, {"as long as the prefix", 0, 0},  {"one byte longer", 0, 1},
        {"much longer", 0, 150},            {"499 bytes", 499, 0},             {"500 bytes", 500, 0},
    };
    Temp_dir dir;
    for (const Length& l : lengths) {
        for (const char* end : {"", "\r\n", "\n"}) {
            SCOPED_TRACE(std::string(l.what) + (*end ? " with a line end" : " without a line end"));
            auto length_for = [&](const std::string& prefix) {
                return l.length != 0 ? l.length : static_cast<size_t>(static_cast<long>(prefix.size()) + l.offset);
            };
            const size_t id_length = length_for(identify_prefix);
            const bool fits = id_length <= MAX_LINE_BYTES;
            const std::string last = padded("F,KOTENA", id_length);
            write_file(dir.path("id.csv"), identify_prefix + last + end);
            EXPECT_EQ(identify_score_file(dir.path("id.csv")), fits ? 1 : -1);
            std::vector<std::string> expected = {"F,OTHER", "%,comment"};
            if (fits) expected.push_back(last);
            EXPECT_EQ(all_lines(dir.path("id.csv")), expected);
            EXPECT_EQ(read_text_lines(dir.path("id.csv")), expected);

            const size_t row_length = length_for(pass_prefix);
            test::Engine_run run;
            run.process(pass_prefix + padded(test::sj("$,1,2,生徒Ｂ,70"), row_length) + end);
            ASSERT_EQ(run.result, Process_result::processed) << cp932_to_utf8(run.log());
            EXPECT_EQ(run.store->student_count, row_length <= MAX_LINE_BYTES ? 2 : 1);
        }
    }
}

TEST(score_file_reader_test, a_missing_file_cannot_be_opened) {
    Line_reader reader("/nonexistent/kotena/file.csv");
    EXPECT_FALSE(reader.is_open());
    std::string_view line;
    EXPECT_FALSE(reader.next(line));
}

TEST(score_file_reader_test, fields_are_the_nonempty_pieces_between_commas) {
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"m,,,,100,200", {"m", "100", "200"}},
        {",,$,1,,2,,", {"$", "1", "2"}},
        {"  F , KOTENA ", {"  F ", " KOTENA "}},
        {"", {}},
        {",,,", {}},
        {"#,組,番,氏名", {"#", "組", "番", "氏名"}},
    };
    for (const Case& c : cases) {
        const Fields fields = split_fields(c.line);
        std::vector<std::string> got;
        for (int i = 0; i < fields.count; ++i) got.emplace_back(fields[i]);
        EXPECT_EQ(got, c.fields) << c.line;
    }
}

TEST(score_file_reader_test, kind_is_the_first_byte_that_is_not_a_space) {
    EXPECT_EQ(line_kind("   %comment"), '%');
    EXPECT_EQ(line_kind("\t$"), '\t');
    EXPECT_EQ(line_kind("   "), '\0');
    EXPECT_EQ(line_kind("mabc"), 'm');
}

TEST(score_file_reader_test, numbers_read_like_strtol_clamped_to_32_bits) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"80", 80},          {" \t-12", -12},      {"+7", 7},
        {"12abc", 12},       {"abc", 0},           {"", 0},
        {"2147483647", 2147483647}, {"2147483648", 2147483647}, {"-2147483649", INT32_MIN},
        {"99999999999999999999999", 2147483647}, {"- 5", 0}, {"０", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(read_number(c.text), c.value) << c.text;
}

TEST(score_file_reader_test, identification_takes_the_last_f_row_with_a_field_1) {
    struct Case {
        std::string content;
        int result;
    };
    const Case cases[] = {
        {"F,KOTENA\r\n", 1},
        {"F,kotena\r\n", 1},
        {"   F,KoTeNa,,,\r\n", 1},
        {"F KOTENA\r\n", -1},
        {"F,KOTENA \r\n", -1},
        {"F,KOTENA\r\nF,OTHER\r\n", -1},
        {"F,OTHER\r\nF,KOTENA\r\n", 1},
        {"F,KOTENA\r\nF\r\n", 1},
        {"f,KOTENA\r\n", -1},
        {"%,KOTENA\r\n", -1},
        {"", -1},
        {std::string(500, '%') + "\r\nF,KOTENA\r\n", -1},
    };
    Temp_dir dir;
    for (const Case& c : cases) {
        write_file(dir.path("f.csv"), c.content);
        EXPECT_EQ(identify_score_file(dir.path("f.csv")), c.result) << c.content.substr(0, 40);
    }
    EXPECT_EQ(identify_score_file(dir.path("missing.csv")), -1);
}

}  // namespace
}  // namespace kotena
