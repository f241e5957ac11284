// How stored text reaches each format: unchanged in fixed-width text, made
// safe for TeX in LaTeX, quotes doubled inside a CSV cell.
#include "reports/report_text.h"

#include "test_support.h"

namespace kotena {
namespace {

using test::sj;

std::string written(void (*text)(Report_stream&, std::string_view), std::string_view stored) {
    Report_stream out;
    text(out, stored);
    return std::string(out.bytes());
}

TEST(report_text_test, awkward_characters_in_each_format) {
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
        {"a lone lead byte at the end stays", "ab\x82", "ab\x82", "ab\x82", "ab\x82"},
        {"a lead byte before a byte that cannot trail stands alone", "\x82&\x82\"", "\x82&\x82\"", "\x82\\&\x82\"",
         "\x82&\x82\"\""},
        {"a lead byte takes the backslash after it", "\x82\\", "\x82\\", "\x82\\", "\x82\\"},
        {"line feeds end lines", "a\nb", "a\r\nb", "a\r\nb", "a\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(written(plain_text, c.stored), c.plain);
        EXPECT_EQ(written(latex_text, c.stored), c.latex);
        EXPECT_EQ(written(csv_text, c.stored), c.csv);
    }
}

}  // namespace
}  // namespace kotena
