/*
 * Checks how a score file's bytes become lines, fields and numbers, and how a file is recognised
 * as a score file. Line_reader gives one CP932 line at a time from either encoding, split_fields
 * cuts it at the commas, and read_number or read_score turns a field into a value. The tests take
 * these steps one by one against tables or a plain byte-by-byte version, and some run whole files
 * through the passes as well. Much of the data sits on the limit of 499 bytes a line, which is
 * counted after conversion to CP932.
 */
#include "data/score_file_reader.h"

#include <random>
#include <sstream>
#include <utility>

#include "data/store_dump.h"
#include "engine_fixture.h"
#include "platform/cp932.h"
#include "platform/text_lines.h"
#include "test_support.h"

namespace kotena {
namespace {

using namespace std::string_literals;

using test::Temp_dir;
using test::write_file;

// Copies each line into a string of its own before asking for the next, since a view owns no
// bytes. Lines read before an overlong one are kept.
std::vector<std::string> all_lines(const std::string& path, Text_encoding encoding = Text_encoding::shift_jis) {
    Line_reader reader(path, encoding);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line)) lines.emplace_back(line);
    return lines;
}

TEST(score_file_reader_test, lines_end_in_lf_with_an_optional_cr) {
    Temp_dir dir;
    // A CR counts as part of the line end only right before an LF, so "c\rd" stays one line. The
    // empty line is returned too, which keeps line numbers in step with the file.
    write_file(dir.path("f"), "a\r\nb\nc\rd\r\n\r\nlast");
    EXPECT_EQ(all_lines(dir.path("f")), (std::vector<std::string>{"a", "b", "c\rd", "", "last"}));
}

TEST(score_file_reader_test, a_line_of_500_bytes_stops_reading_and_says_so) {
    Temp_dir dir;
    const std::string l499(499, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
        bool overlong;
    };
    // The limit leaves out the line end: 499 bytes and a CR LF still pass. Nothing after an
    // overlong line is read, even if it is short.
    const Case cases[] = {
        {"500 bytes", "first\r\n" + l499 + "\r\n" + std::string(500, 'y') + "\r\nnever\r\n", {"first", l499}, true},
        {"far beyond the buffer", std::string(100000, 'z') + "\nnever\n", {}, true},
        {"a last line without a line end", "first\n" + std::string(500, 'y'), {"first"}, true},
        {"499 bytes and a CR LF", l499 + "\r\n", {l499}, false},
        {"a read to the end", "first\r\n", {"first"}, false},
    };
    for (const Case& c : cases) {
        write_file(dir.path("f"), c.bytes);
        Line_reader reader(dir.path("f"), Text_encoding::shift_jis);
        std::vector<std::string> lines;
        std::string_view line;
        while (reader.next(line)) lines.emplace_back(line);
        EXPECT_EQ(lines, c.lines) << c.what;
        // next() returns false both at the end of the file and at an overlong line; only this flag
        // tells the two apart.
        EXPECT_EQ(reader.overlong(), c.overlong) << c.what;
    }
}

// The last line, padded with empty cells to `length` bytes, after a prefix of
// `prefix.size()` bytes: the reader once lost it when it was longer than all
// the bytes before it. A UTF-8 file goes through the same buffer.
TEST(score_file_reader_test, the_last_line_is_read_whatever_its_length_relative_to_the_rest) {
    struct Form {
        const char* what;
        Text_encoding encoding;
        std::string mark;
        std::string pass_prefix;
        std::string row;
    };
    const Form forms[] = {
        {"Shift-JIS", Text_encoding::shift_jis, "",
         test::sj_lines({"F,KOTENA", "#,組,番,氏名,国語", "$,1,1,生徒Ａ,50"}), test::sj("$,1,2,生徒Ｂ,70")},
        {"UTF-8 with a BOM", Text_encoding::utf8_with_bom, std::string(UTF8_BOM),
         std::string(UTF8_BOM) + "F,KOTENA\r\n#,c,n,name,s\r\n$,1,1,A,50\r\n", "$,1,2,B,70"},
    };
    auto padded = [](std::string line, size_t length) {
        // Commas add only empty cells, which the splitter drops, so a padded row still means the
        // same. Taking the larger length keeps a short target from cutting the row.
        line.resize(std::max(length, line.size()), ',');
        return line;
    };
    struct Length {
        const char* what;
        size_t length;  // 0: as long as the prefix
        int offset;
    };
    // The offsets count from the prefix. The Shift-JIS identification prefix is 20 bytes, so its
    // last lines come to 15, 20, 21 and 170 bytes; the last two entries give the length outright,
    // on the limit and one past it.
    const Length lengths[] = {
        {"shorter than the prefix", 0, -5},
        {"as long as the prefix", 0, 0},
        {"one byte longer", 0, 1},
        {"much longer", 0, 150},
        {"499 bytes", 499, 0},
        {"500 bytes", 500, 0},
    };
    Temp_dir dir;
    for (const Form& form : forms) {
        const std::string identify_prefix = form.mark + "F,OTHER\r\n%,comment\r\n";
        for (const Length& l : lengths) {
            for (const char* end : {"", "\r\n", "\n"}) {
                SCOPED_TRACE(std::string(form.what) + ", " + l.what +
                             (*end ? " with a line end" : " without a line end"));
                auto length_for = [&](const std::string& prefix) {
                    // The sum is done in signed numbers because the offset can be negative.
                    return l.length != 0 ? l.length : static_cast<size_t>(static_cast<long>(prefix.size()) + l.offset);
                };
                const size_t id_length = length_for(identify_prefix);
                const bool fits = id_length <= MAX_LINE_BYTES;
                // The last F row decides, and the prefix holds one for another name. Were this
                // line lost, the file would be taken for something else and the result would be
                // -1.
                const std::string last = padded("F,KOTENA", id_length);
                write_file(dir.path("id.csv"), identify_prefix + last + end);
                EXPECT_EQ(identify_score_file(dir.path("id.csv")), fits ? 1 : -1);
                std::vector<std::string> expected = {"F,OTHER", "%,comment"};
                if (fits) expected.push_back(last);
                EXPECT_EQ(all_lines(dir.path("id.csv"), form.encoding), expected);
                // The editor loads what the passes cannot read too.
                const auto text = read_text_lines(dir.path("id.csv"), form.encoding);
                ASSERT_TRUE(text.has_value());
                // The text lines include the last one even at 500 bytes, and the mark is not part
                // of the first line.
                EXPECT_EQ(text->lines, (std::vector<std::string>{"F,OTHER", "%,comment", last}));

                // Worked out again, since this prefix differs in length from the one above.
                const size_t row_length = length_for(form.pass_prefix);
                test::Engine_run run;
                run.process(form.pass_prefix + padded(form.row, row_length) + end);
                if (row_length <= MAX_LINE_BYTES) {
                    ASSERT_EQ(run.result, Process_result::processed) << cp932_to_utf8(run.log());
                    // The prefix holds one student, so a count of 2 shows that the last row was
                    // read.
                    EXPECT_EQ(run.store->student_count, 2);
                } else {
                    EXPECT_EQ(run.result, Process_result::faults);
                    EXPECT_EQ(run.log(), test::log_of({"score.csv 4 行目が長すぎる（499バイトまで）。"}));
                }
            }
        }
    }
}

// A UTF-8 file's lines reach the passes as CP932, numbered as the file's own
// lines, with what CP932 cannot hold listed per line.
TEST(score_file_reader_test, utf8_lines_come_converted) {
    std::string hiragana_249;
    // Each of these characters is 2 bytes in CP932 and 3 in UTF-8, so the string is 498 bytes
    // converted but 747 in the file. One more byte reaches the limit of 499, one more character
    // passes it.
    for (int i = 0; i < 249; ++i) hiragana_249 += "あ";
    struct Line {
        std::string text;  // UTF-8
        std::vector<char32_t> unencodable;
    };
    struct Case {
        const char* what;
        Text_encoding encoding;
        std::string bytes;
        std::vector<Line> lines;
    };
    // Each character CP932 lacks is replaced by "〓" and listed by its code point, in order. What
    // follows a NUL is neither returned nor listed. After a mark the file stays UTF-8 even if its
    // bytes are not, and each of the two bad bytes counts as one U+FFFD.
    const Case cases[] = {
        {"BOM and CR LF",
         Text_encoding::utf8_with_bom,
         "\xEF\xBB\xBF"
         "F,KOTENA\r\n#,組,国語\r\n",
         {{"F,KOTENA", {}}, {"#,組,国語", {}}}},
        {"LF, an empty line and a lone CR", Text_encoding::utf8, "ｶﾅ\n\nx\ry", {{"ｶﾅ", {}}, {"", {}}, {"x\ry", {}}}},
        {"characters CP932 cannot hold",
         Text_encoding::utf8,
         "$,1,1,𠮷田😀,80\n%é\n",
         {{"$,1,1,〓田〓,80", {0x20BB7, 0x1F600}}, {"%〓", {0xE9}}}},
        {"a NUL ends the line and hides what follows it",
         Text_encoding::utf8,
         "$,𠮷\0😀\nz"s,
         {{"$,〓", {0x20BB7}}, {"z", {}}}},
        {"bytes that are no UTF-8 after a BOM",
         Text_encoding::utf8_with_bom,
         "\xEF\xBB\xBF\x8D\x91,x\n",
         {{"〓〓,x", {0xFFFD, 0xFFFD}}}},
        {"499 bytes once converted",
         Text_encoding::utf8,
         hiragana_249 + "x\r\nz",
         {{hiragana_249 + "x", {}}, {"z", {}}}},
        {"500 bytes once converted", Text_encoding::utf8, "a\n" + hiragana_249 + "あ\r\nz", {{"a", {}}}},
    };
    Temp_dir dir;
    for (const Case& c : cases) {
        write_file(dir.path("f.csv"), c.bytes);
        Line_reader reader(dir.path("f.csv"), c.encoding);
        std::string_view line;
        size_t n = 0;
        for (; reader.next(line); ++n) {
            // Stops before the index below could run past the expected lines if the reader gives
            // too many.
            ASSERT_LT(n, c.lines.size()) << c.what;
            EXPECT_EQ(line, test::sj(c.lines[n].text)) << c.what << ", line " << n + 1;
            std::vector<char32_t> got;
            // The list belongs to the line just read, so it has to be taken before next() is
            // called again.
            for (const Unencodable& u : reader.unencodable()) got.push_back(u.code_point);
            EXPECT_EQ(got, c.lines[n].unencodable) << c.what << ", line " << n + 1;
        }
        // The loop also ends early when lines are missing, which only this count shows.
        EXPECT_EQ(n, c.lines.size()) << c.what;
    }
}

// Turns a store into text, so that two stores can be compared in one step.
std::string dump_of(const Score_store& store) {
    std::ostringstream out;
    dump_store(store, out);
    return out.str();
}

// UTF-8 score files as spreadsheets save them: each is processed like the
// Shift-JIS file of the same text, or fails on what CP932 cannot hold.
TEST(score_file_reader_test, utf8_files_are_read_as_their_shift_jis_text) {
    const std::vector<std::string> sound = {"F,KOTENA",     "%,第１回実力試験",    "#,組,番,氏名,国語,数学",
                                            "m,,,,100,200", "$,1,1,生徒Ａ,80,150", "$,1,2,ｶﾅ名,999,888"};
    // Returns a copy of the sound file with one line replaced. The number counts from 1, like the
    // line numbers in the log.
    auto with = [&](size_t number, const std::string& line) {
        std::vector<std::string> changed = sound;
        changed[number - 1] = line;
        return changed;
    };
    auto file = [](const std::vector<std::string>& lines, const std::string& end) {
        std::string out;
        for (const std::string& line : lines) out += line + end;
        return out;
    };
    const std::string bom(UTF8_BOM);
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> entries;  // none: processed as the Shift-JIS text of `sound`
    };
    // A character CP932 cannot hold is a fault only where the passes use the text: a comment or an
    // ignored field may contain it, a name may not. In the m row the character comes first and
    // then the count, as three full marks stand against two subjects.
    const Case cases[] = {
        {"BOM and CR LF", bom + file(sound, "\r\n"), {}},
        {"LF only", file(sound, "\n"), {}},
        {"a comment CP932 cannot hold", file(with(2, "%,𠮷田😀"), "\n"), {}},
        {"an F row's ignored field", file(with(1, "F,KOTENA,😀"), "\n"), {}},
        {"a name, the BOM's line counted as line 1",
         bom + file(with(5, "$,1,1,𠮷田😀,80,150"), "\r\n"),
         {"score.csv 5 行目の文字 U+20BB7 はシフトJISで表せない。",
          "score.csv 5 行目の文字 U+1F600 はシフトJISで表せない。"}},
        {"a subject name",
         file(with(3, "#,組,番,氏名,国語,数学🧮"), "\n"),
         {"score.csv 3 行目の文字 U+1F9EE はシフトJISで表せない。"}},
        {"before the row's own faults",
         file(with(4, "m,,,,100é,200,300"), "\n"),
         {"score.csv 4 行目の文字 U+00E9 はシフトJISで表せない。", "満点値数(m行) 3 が科目数と異なる。"}},
        {"bytes that are no UTF-8 after a BOM",
         bom + file(with(6, "$,1,2,\x96\xBC,999,888"), "\r\n"),
         {"score.csv 6 行目の文字 U+FFFD はシフトJISで表せない。",
          "score.csv 6 行目の文字 U+FFFD はシフトJISで表せない。"}},
    };
    // The same text in Shift-JIS, processed once, is what each sound UTF-8 case is measured
    // against.
    test::Engine_run twin;
    ASSERT_EQ(twin.process(test::sj_lines(sound)), Process_result::processed);
    for (const Case& c : cases) {
        test::Engine_run run;
        run.process(c.bytes);
        // Identification looks only for the F row, so files with faults further down are
        // recognised too.
        EXPECT_EQ(identify_score_file(run.dir.path("score.csv")), 1) << c.what;
        std::string expected;
        for (const std::string& entry : c.entries) expected += "\r\n" + test::sj(entry) + "\r\n";
        EXPECT_TRUE(test::same_bytes(expected, run.log())) << c.what;
        if (c.entries.empty()) {
            ASSERT_EQ(run.result, Process_result::processed) << c.what;
            // Equal dumps mean that neither the encoding, the mark nor the kind of line end leaves
            // a trace in the store.
            EXPECT_EQ(dump_of(*run.store), dump_of(*twin.store)) << c.what;
        } else {
            EXPECT_EQ(run.result, Process_result::faults) << c.what;
        }
    }

    // 緕Ａ is E3 8E 82 60 in Shift-JIS, which would pass as UTF-8 (㎂`); the
    // rest of the file does not, so it stays Shift-JIS.
    test::Engine_run lookalike;
    ASSERT_EQ(lookalike.process(test::sj_lines(with(5, "$,1,1,緕Ａ,80,150"))), Process_result::processed);
    EXPECT_EQ(std::string(lookalike.store->students[1].name), test::sj("緕Ａ"));
    // Plain ASCII is the same in both encodings, so a file without a mark or any high byte is
    // processed either way.
    test::Engine_run ascii;
    ASSERT_EQ(ascii.process("F,KOTENA\n#,c,n,name,s\n$,1,1,A,50\n"), Process_result::processed);
    EXPECT_EQ(std::string(ascii.store->subjects[0].name), "s");
}

TEST(score_file_reader_test, a_missing_file_cannot_be_opened) {
    Line_reader reader("/nonexistent/kotena/file.csv", Text_encoding::utf8);
    EXPECT_FALSE(reader.is_open());
    // Reading on after a failed open gives no line, just like the end of a file.
    std::string_view line;
    EXPECT_FALSE(reader.next(line));
}

TEST(score_file_reader_test, fields_are_the_nonempty_pieces_between_commas) {
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    };
    // Empty pieces are dropped, so a field's index is its place among the non-empty ones: in
    // "m,,,,100,200" the first mark is field 1. Spaces are kept as part of a field.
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

// The splitter looks at 64 bytes at a time: fields that start, end or cross
// at a block's edge, a last field that ends the line, and lines longer than
// any row may be, against the definition byte by byte.
TEST(score_file_reader_test, fields_at_every_block_edge_are_the_pieces_between_commas) {
    auto plain = [](const std::string& line) {
        std::vector<std::string> pieces;
        std::string piece;
        // The added comma closes the last piece, so it needs no handling after the loop.
        // exchange() hands over the piece and leaves an empty one for the next.
        for (char c : line + ",") {
            if (c != ',')
                piece += c;
            else if (!piece.empty())
                pieces.push_back(std::exchange(piece, {}));
        }
        // A line gives at most 256 fields; the pieces after that are dropped, not reported.
        if (pieces.size() > 256) pieces.resize(256);
        return pieces;
    };
    std::mt19937 random(5);
    for (int round = 0; round < 3000; ++round) {
        // The first 700 rounds take each length from 0 to 699 once, which covers the lengths just
        // below, at and above each multiple of 64. The rest pick a length at random.
        const size_t length = round < 700 ? static_cast<size_t>(round) : random() % 700;
        std::string line(length, 'x');
        const unsigned comma_odds = 1 + random() % 4;  // from mostly commas to few
        for (char& c : line) {
            const unsigned r = random() % 8;
            // Each byte is a comma with odds of 1 to 4 in 8, otherwise a digit or, when r is 7, a
            // byte from 0x80 to 0xFE, which is negative where char is signed.
            c = r < comma_odds ? ',' : r == 7 ? static_cast<char>(0x80 + random() % 0x7F) : static_cast<char>('0' + r);
        }
        const std::vector<std::string> expected = plain(line);
        const Fields fields = split_fields(line);
        std::vector<std::string> got;
        for (int i = 0; i < fields.count; ++i) got.emplace_back(fields[i]);
        ASSERT_EQ(got, expected) << "length " << length;
        // count_fields has to agree with the splitter on the same line, including the limit on the
        // number of fields.
        ASSERT_EQ(count_fields(line), static_cast<int>(expected.size())) << "length " << length;
    }
}

TEST(score_file_reader_test, kind_is_the_first_byte_that_is_not_a_space) {
    // Only spaces are skipped. A tab is a kind of its own, and a line of nothing but spaces gives
    // NUL.
    EXPECT_EQ(line_kind("   %comment"), '%');
    EXPECT_EQ(line_kind("\t$"), '\t');
    EXPECT_EQ(line_kind("   "), '\0');
    EXPECT_EQ(line_kind("mabc"), 'm');
}

// What a field reads as, and whether that is the number its text shows:
// a score is checked against the second, since the first makes 8 of "8O".
TEST(score_file_reader_test, numbers_read_like_strtol_clamped_to_32_bits) {
    struct Case {
        const char* text;
        int32_t value;
        bool plain;
    };
    // Plain allows spaces around the number and a sign, but no tab, CR or other byte. A number too
    // large is clamped and still plain, because the text is a number; "8O" gives 8 and is not
    // plain. An empty field reads as 0 and is not plain either.
    const Case cases[] = {
        {"80", 80, true},
        {" \t-12", -12, false},
        {"+7", 7, true},
        {"12abc", 12, false},
        {"abc", 0, false},
        {"", 0, false},
        {"2147483647", 2147483647, true},
        {"2147483648", 2147483647, true},
        {"-2147483649", INT32_MIN, true},
        {"99999999999999999999999", 2147483647, true},
        {"- 5", 0, false},
        {"０", 0, false},
        // One to three bytes take a quicker path: every byte of them counts.
        {"7", 7, true},
        {"0", 0, true},
        {"100", 100, true},
        {"999", 999, true},
        {"1a", 1, false},
        {"8O", 8, false},
        {"9:", 9, false},
        {"/", 0, false},
        {"-5", -5, true},
        {" 5", 5, true},
        {"5 ", 5, true},
        {" 70 ", 70, true},
        {"   ", 0, false},
        {"+", 0, false},
        {"80.5", 80, false},
        {"5\t", 5, false},
        {"5\r", 5, false},
        {"\t5", 5, false},
        {"+-5", 0, false},
        {"5 5", 5, false},
        {"05", 5, true},
        {"1234", 1234, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_number(c.text), c.value) << c.text;
        EXPECT_EQ(is_plain_number(c.text), c.plain) << c.text;
        // read_score gives both answers at once and must not differ from the two separate
        // functions on any of these texts.
        const Score_field score = read_score(c.text);
        EXPECT_EQ(score.value, c.value) << c.text;
        EXPECT_EQ(score.plain, c.plain) << c.text;
    }
}

// Every field of these rows, wherever it stands, reads as the number its own
// text gives.
TEST(score_file_reader_test, a_field_reads_as_the_number_its_text_gives) {
    struct Field {
        const char* text;
        int32_t value;
    };
    // The texts put "/" and ":", the bytes on either side of the digits in ASCII, as well as a
    // high byte, before and after digits. None is empty, so each makes exactly one field.
    const Field fields[] = {{"0", 0},     {"7", 7},     {"00", 0},      {"05", 5},   {"99", 99}, {"100", 100},
                            {"887", 887}, {"999", 999}, {"1000", 1000}, {"/", 0},    {":", 0},   {"9:", 9},
                            {"/9", 0},    {"1a", 1},    {"a1", 0},      {" 5", 5},   {"5 ", 5},  {"+7", 7},
                            {"-5", -5},   {"-", 0},     {"\xB9", 0},    {"1\xB9", 1}};
    std::mt19937 random(8);
    for (int round = 0; round < 2000; ++round) {
        std::string line;
        std::vector<int32_t> expected;
        // Half the lines begin with "$", which reads as 0 and takes index 0. The others begin with
        // commas, so a number stands in field 0 itself.
        if (round % 2 == 0) {
            line = "$";
            expected.push_back(0);
        }
        for (int f = 0, count = 1 + static_cast<int>(random() % 6); f < count; ++f) {
            const Field& field = fields[random() % std::size(fields)];
            // One or two commas make no difference to the count, as the empty piece between two is
            // dropped.
            line += std::string(1 + random() % 2, ',');
            line += field.text;
            expected.push_back(field.value);
        }
        const Fields split = split_fields(line);
        ASSERT_EQ(split.count, static_cast<int>(expected.size())) << line;
        for (int i = 0; i < split.count; ++i)
            ASSERT_EQ(split.number(i), expected[static_cast<size_t>(i)]) << line << " field " << i;
    }
}

TEST(score_file_reader_test, identification_takes_the_last_f_row_with_a_field_1) {
    struct Case {
        std::string content;
        int result;
    };
    // The F itself must be a capital, while the name after it may be in either case but must match
    // whole, so a trailing space fails. An F row without a field 1 does not override an earlier
    // one. An overlong line before the F row hides it, since reading stops there.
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
        {"\xEF\xBB\xBF"
         "F,KOTENA\r\n",
         1},
        {"\xEF\xBB\xBF"
         "F,KOTENA😀\r\n",
         -1},
        {"%,コテナ\nF,kotena\n", 1},
    };
    Temp_dir dir;
    for (const Case& c : cases) {
        write_file(dir.path("f.csv"), c.content);
        EXPECT_EQ(identify_score_file(dir.path("f.csv")), c.result) << c.content.substr(0, 40);
    }
    // A file that cannot be opened gives the same -1 as one that is not a score file.
    EXPECT_EQ(identify_score_file(dir.path("missing.csv")), -1);
}

}  // namespace
}  // namespace kotena
