// How stored text reaches each format: unchanged in fixed-width text, made
// safe for TeX in LaTeX, quotes doubled inside a CSV cell.
#include "reports/report_text.h"

#include <random>

#include "test_support.h"

namespace kotena {
namespace {

using test::sj;

// Runs one of the format functions on a stream in memory. The result is copied to a string because
// the stream, and the bytes it holds, end with this call.
std::string written(void (*text)(Report_stream&, std::string_view), std::string_view stored) {
    Report_stream out;
    text(out, stored);
    return std::string(out.bytes());
}

// Each stored text goes through all three formats, so a case also shows which formats leave it
// alone. A lead byte pairs with the next byte only if that can be a trail byte: after 0x82 the
// backslash (0x5C) belongs to the character and is not escaped, while & (0x26) cannot trail, so
// LaTeX gets 〓 and then an escaped &. Plain text and CSV keep the lone lead byte as stored.
TEST(report_text_test, awkward_characters_in_each_format) {
    // The two sound marks come last, after ﾝ, which combines with neither, so in LaTeX each
    // character here is converted by itself.
    const std::string all_kana = sj("｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ");
    const struct {
        const char* what;
        std::string stored, plain, latex, csv;
    } cases[] = {
        {"empty", "", "", "", ""},
        {"comma", "a,b", "a,b", "a,b", "a,b"},
        {"double quotes", "say \"hi\"", "say \"hi\"", "say \"hi\"", "say \"\"hi\"\""},
        {"a lone double quote", "\"", "\"", "\"", "\"\""},
        {"TeX's special characters", "# $ % & _ { } ~ ^ \\", "# $ % & _ { } ~ ^ \\",
         "\\# \\$ \\% \\& \\_ \\{ \\} \\textasciitilde{} \\textasciicircum{} \\textbackslash{}",
         "# $ % & _ { } ~ ^ \\"},
        {"specials back to back", "a_b&&c", "a_b&&c", "a\\_b\\&\\&c", "a_b&&c"},
        {"voiced kana combine", sj("ｶﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞ"), sj("ｶﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞ"), sj("ガダヂヅデドバ"), sj("ｶﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞ")},
        {"semi-voiced kana combine", sj("ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"), sj("ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"), sj("パピプペポ"), sj("ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ")},
        {"ｳﾞ is ヴ", sj("ｳﾞ"), sj("ｳﾞ"), sj("ヴ"), sj("ｳﾞ")},
        {"a mark CP932 cannot combine stays a mark", sj("ｱﾞﾜﾞｶﾟﾞﾟ"), sj("ｱﾞﾜﾞｶﾟﾞﾟ"), sj("ア゛ワ゛カ゜゛゜"),
         sj("ｱﾞﾜﾞｶﾟﾞﾟ")},
        {"a mark combines with the kana before it only once", sj("ｶﾞﾞ"), sj("ｶﾞﾞ"), sj("ガ゛"), sj("ｶﾞﾞ")},
        {"every half-width katakana", all_kana, all_kana,
         sj("。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユ"
            "ヨラリルレロワン゛゜"),
         all_kana},
        {"kana among other text", "A" + sj("ｶﾅ表") + "_", "A" + sj("ｶﾅ表") + "_", "A" + sj("カナ表") + "\\_",
         "A" + sj("ｶﾅ表") + "_"},
        // Trail bytes equal to \ _ { } in ソ 表 ダ ボ マ.
        {"double-byte characters are never looked into", sj("ソ表ダボマ"), sj("ソ表ダボマ"), sj("ソ表ダボマ"),
         sj("ソ表ダボマ")},
        {"a lone lead byte at the end", "ab\x82", "ab\x82", "ab" + sj("〓"), "ab\x82"},
        {"a lead byte before a byte that cannot trail stands alone", "\x82&\x82\"", "\x82&\x82\"",
         sj("〓") + "\\&" + sj("〓") + "\"", "\x82&\x82\"\""},
        {"a lead byte takes the backslash after it", "\x82\\", "\x82\\", "\x82\\", "\x82\\"},
        {"line feeds end lines", "a\nb", "a\r\nb", "a\r\nb", "a\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(written(plain_text, c.stored), c.plain);
        // Only LaTeX widens the kana, and there a mark joins the kana before it at most once: ｶﾞﾞ
        // becomes ガ followed by a separate ゛.
        EXPECT_EQ(written(latex_text, c.stored), c.latex);
        EXPECT_EQ(written(csv_text, c.stored), c.csv);
    }
}

// pLaTeX's fonts hold JIS X 0208 only: the NEC and IBM rows go through the
// otf package, and what no font holds becomes 〓. The code points are
// iconv's ("CP932"), checked by hand.
TEST(report_text_test, characters_beyond_jis_x_0208_in_latex) {
    // 〓 is itself in JIS X 0208, so a text whose only odd characters turn into 〓 does not need the
    // package; those cases expect false.
    const std::string geta = sj("〓");
    const struct {
        const char* what;
        std::string stored, latex;
        // Whether the stored text needs the package. It is true in just the cases whose LaTeX
        // holds a \UTF, also when a 〓 stands beside it.
        bool otf;
    } cases[] = {
        {"Ⅰ, NEC row 13", "\x87\x54", "\\UTF{2160}", true},
        {"①", "\x87\x40", "\\UTF{2460}", true},
        {"㈱", "\x87\x8A", "\\UTF{3231}", true},
        {"㍾", "\x87\x8D", "\\UTF{337E}", true},
        {"㍉, whose trail byte is _", "\x87\x5F", "\\UTF{3349}", true},
        {"㊦, whose trail byte is a lead byte too", "\x87\x87@", "\\UTF{32A6}@", true},
        {"纊, NEC-selected IBM extension", "\xED\x40", "\\UTF{7E8A}", true},
        {"ⅰ, NEC-selected IBM extension", "\xEE\xEF", "\\UTF{2170}", true},
        {"﨑, IBM extension", "\xFA\xB1", "\\UTF{FA11}", true},
        {"纊, IBM extension, whose trail byte is \\", "\xFA\x5C", "\\UTF{7E8A}", true},
        {"髙, IBM extension", "\xFB\xFC", "\\UTF{9AD9}", true},
        {"in a subject name", sj("数学") + "\x87\x54", sj("数学") + "\\UTF{2160}", true},
        {"among TeX's specials and kana", "\xFB\xFC_\x87\x41" + sj("ｶﾞ"), "\\UTF{9AD9}\\_\\UTF{2461}" + sj("ガ"), true},
        {"unmapped codes of those rows", "\x87\x5E\x87\x9F\xEE\xED\xFC\x4C", geta + geta + geta + geta, false},
        {"user-defined characters", "\xF0\x40\xF9\xFC", geta + geta, false},
        {"a user-defined character whose trail byte is \\", "\xF5\x5C", geta, false},
        {"a lead byte before $", "\x8B$", geta + "\\$", false},
        {"a lead byte of those rows before &", "\x87&", geta + "\\&", false},
        {"a user-defined lead byte before #", "\xF0#", geta + "\\#", false},
        {"a lead byte before 0x7F, which is no trail byte", "\x87\x7F", geta + "\x7F", false},
        {"a half-width kana after a lead byte is its trail byte", "\x87" + sj("ﾊﾟ"), geta + sj("゜"), false},
        {"a lead byte at the end", sj("ｶ") + "\xFB", sj("カ") + geta, false},
        {"a lone lead byte, then a character of those rows", "\x8B\x0A\x87\x40", geta + "\r\n\\UTF{2460}", true},
        {"JIS X 0208 is kept, trail bytes \\ included", sj("表ソ高亜熙〓―"), sj("表ソ高亜熙〓―"), false},
    };
    // Several cases depend on reading whole characters. In 0xFA 0x5C the backslash is a trail byte
    // and must vanish into \UTF{7E8A}. After a lone 0x87 the half-width ﾊ is taken as the trail
    // byte, so the pair gives one 〓 and the ﾟ left over becomes ゜.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(written(latex_text, c.stored), c.latex);
        // latex_needs_otf looks at the stored bytes, not at the LaTeX made from them, so it has to
        // divide the text into characters just as latex_text does.
        EXPECT_EQ(latex_needs_otf(c.stored), c.otf);
    }
}

// latex_needs_otf must say yes exactly where latex_text writes \UTF, for any
// bytes: stored text never brings "\UTF{" along, as its { is escaped.
TEST(report_text_test, latex_needs_otf_exactly_where_latex_text_writes_utf) {
    // A small set makes telling pairs frequent: lead bytes of the NEC and IBM rows, of
    // user-defined characters and of ordinary kanji, trail bytes including the backslash, and
    // 0x7F, which cannot trail. The letters U, T, F and the brace let the stored text come close
    // to spelling the command itself.
    const unsigned char bytes[] = {0x87, 0xED, 0xEE, 0xFA, 0xFB, 0xFC, 0xF0, 0xF9, 0x8B, 0x95, 0x40, 0x54, 0x5C,
                                   0x5E, 0x7F, 0x80, 0x9F, 0xB1, 0xB6, 0xDE, 'U',  'T',  'F',  '{',  '$'};
    // The fixed seed repeats the generator's sequence in each run, so a failure can be reproduced
    // with the same library.
    std::mt19937 random(15);
    std::uniform_int_distribution<size_t> pick(0, sizeof bytes - 1), length(0, 8);
    int with_otf = 0;
    for (int n = 0; n < 5000; ++n) {
        std::string stored;
        // The length is drawn once, when the loop starts; it runs from 0 to 8, so empty text is
        // tried too.
        for (size_t i = length(random); i > 0; --i) stored += static_cast<char>(bytes[pick(random)]);
        // Even 表 (0x95 0x5C) followed by "UTF{" does not match by accident: its trail byte is
        // kept, but the brace is written as \{, which gives "\UTF\{".
        const bool utf = written(latex_text, stored).find("\\UTF{") != std::string::npos;
        // The bytes are often not valid text, so a failure prints them in escaped form.
        EXPECT_EQ(latex_needs_otf(stored), utf) << ::testing::PrintToString(stored);
        with_otf += utf;
    }
    // Both answers must occur often for the comparison to mean anything.
    EXPECT_GT(with_otf, 500);
    // Together the limits ask for more than a tenth of the 5,000 texts on each side, so a function
    // that gave one constant answer could not pass by a lopsided sample.
    EXPECT_LT(with_otf, 4500);
}

}  // namespace
}  // namespace kotena
