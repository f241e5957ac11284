// The head of the LaTeX documents: the otf package is loaded by exactly the
// documents that print a character beyond JIS X 0208, and every other
// document keeps its bytes.
#include "platform/cp932.h"
#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::sj;

const std::string saki = sj("崎");        // JIS X 0208
const std::string ibm_saki = "\xFA\xB1";  // 﨑, IBM extension: \UTF{FA11}

// `text` with every character `from` (two bytes) written as `to`, read
// character by character so that no trail byte and lead byte pair matches.
std::string with_char_replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t length = is_cp932_lead(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        if (length == 2 && text.substr(i, 2) == from)
            out += to;
        else
            out.append(text, i, length);
        i += length;
    }
    return out;
}

enum class Place { subject_name, student_name, exam_name, grade_label };

// Two classes, two subjects a page each; `in` holds the text `saki`, the
// other places ordinary text. The student is the last class's, the subject
// the last subject: the documents made a table or a page at a time are
// scanned to their end before their head.
std::unique_ptr<Score_store> store_with(Place in, const std::string& saki) {
    const auto at = [&](Place place, const std::string& ordinary) { return place == in ? ordinary + saki : ordinary; };
    Run_settings settings = test::settings_with("", "", 1, 7);
    const std::string exam = at(Place::exam_name, sj("期末考査"));
    const std::string grade = at(Place::grade_label, sj("２年"));
    copy_cut(settings.exam_name, sizeof settings.exam_name, exam);
    copy_cut(settings.grade_label, sizeof settings.grade_label, grade);
    const std::string file = test::sj_lines({"F,KOTENA"}) + sj("#,組,番,氏名,国語,") +
                             at(Place::subject_name, sj("数学")) + "\r\n" +
                             test::sj_lines({"$,1,1,生徒Ａ,80,70", "$,1,2,生徒Ｂ,60,50"}) + sj("$,2,1,") +
                             at(Place::student_name, sj("山")) + ",70,60\r\n";
    return test::processed_store(file, settings);
}

TEST(latex_document_test, otf_is_loaded_by_exactly_the_documents_that_print_a_character_beyond_jis_x_0208) {
    using P = test::Report_place;
    const struct {
        const char* what;
        Place place;
        bool cohort_list, averages, class_reports;  // which documents print it
    } cases[] = {
        {"a subject name", Place::subject_name, false, true, true},
        {"a student name", Place::student_name, true, false, true},
        {"the exam name", Place::exam_name, true, true, true},
        {"the grade label", Place::grade_label, true, true, true},
    };
    const std::string head = "\\documentclass[b4paper,landscape]{jarticle}\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto plain = store_with(c.place, saki);
        const auto beyond = store_with(c.place, ibm_saki);
        for (Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track})
            for (const auto& [report, prints] :
                 {std::pair{P::cohort_list, c.cohort_list}, std::pair{P::averages, c.averages},
                  std::pair{P::class_reports, c.class_reports}}) {
                SCOPED_TRACE(report_names(mode, Output_format::latex)[static_cast<size_t>(report)]);
                const std::string before = test::report_bytes(*plain, mode, Output_format::latex, report);
                const std::string after = test::report_bytes(*beyond, mode, Output_format::latex, report);
                ASSERT_EQ(before.compare(0, head.size() + 2, head + "\r\n"), 0);
                if (!prints) {
                    EXPECT_TRUE(test::same_bytes(before, after));
                    continue;
                }
                // The same document, but for the package and the character.
                const std::string expected = with_char_replaced(before, saki, "\\UTF{FA11}");
                ASSERT_NE(expected, before) << "the document does not print the text";
                EXPECT_EQ(after.compare(0, head.size() + 18, head + "\\usepackage{otf}\r\n"), 0);
                EXPECT_TRUE(test::same_bytes(head + "\\usepackage{otf}\r\n" + expected.substr(head.size()), after));
            }
    }
}

}  // namespace
}  // namespace kotena
