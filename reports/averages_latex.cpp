// "平均TeX.tex": class and cohort averages per subject, then examinee counts.
// Numbers are written at their natural length; the uneven blanks around the
// ampersands are the file's own and are kept.
#include "data/processing.h"
#include "platform/cp932.h"
#include "reports/latex_document.h"
#include "reports/report_content.h"
#include "reports/report_stream.h"
#include "reports/writers.h"

namespace kotena {

namespace {

// Rounds before writing, because the stream gives a number its natural length and would otherwise
// show every stored digit. There is no no-data test here, so callers that want an empty cell must
// test first.
void write_average(Report_stream& out, double x) { out.write_real(round2(x)); }

// Opens the braces of the \fbox but does not close them. The caller's last piece has to end with
// the closing brace, as "：平均点一覧表}" does; without it the box would run on into the table.
void write_title(Report_stream& out, const Score_store& store, const std::string& what) {
    out.write_text(SJ("{\\Large\\bfseries ［"));
    out.write_text(stored_text(store.settings.grade_label));
    out.write_text(SJ("］} \\fbox{\\Large\\bfseries "));
    out.write_text(stored_text(store.settings.exam_name));
    out.write_text(what);
    out.end_line();
    out.end_line();
    // Three line ends leave two blank lines, which LaTeX reads as a paragraph break, so the
    // \vspace stands between the title and the table.
    out.end_line();
    out.write_text("\\vspace{1zh}");
    out.end_line();
    out.end_line();
}

// Opens the tabular and sets its heading line. The label column has no heading, so first_heading
// must bring its own leading ampersand, as "& 平均点 " does. With 3 subjects the column list is
// |c|r|r|r|r|, five columns: label, overall value and three subjects. Each later row has to fill
// the same number.
void write_tabular_head(Report_stream& out, const Score_store& store, const std::string& first_heading) {
    out.write_text("\\begin{tabular}{|c|r|");
    for (int s = 0; s < store.subject_count; ++s) out.write_text("r|");
    out.write_text("} \\hline");
    out.end_line();
    out.write_text(first_heading);
    for (int s = 0; s < store.subject_count; ++s) {
        out.write_text(" & ");
        out.write_text(stored_text(store.subjects[static_cast<size_t>(s)].name));
    }
    out.write_text("\\\\ \\hline");
    out.end_line();
}

// Ends with the ampersand, so the caller writes the first value straight after it. Classes are
// counted from 1.
void write_class_label(Report_stream& out, const Score_store& store, int k) {
    out.write_text(class_label_of(store, k));
    out.write_text(SJ("　組 & "));
}

void write_cohort_label(Report_stream& out, Cohort_mode mode) {
    out.write_text(cohort_word_spaced(mode));
    out.write_text(" & ");
}

void write_row_end(Report_stream& out) {
    out.write_text("\\\\ \\hline");
    out.end_line();
}

// Writes a row per class and then the cohort's row. The overall averages go out without a no-data
// test, while a missing subject average leaves its cell empty.
void write_averages_table(Report_stream& out, const Score_store& store, Cohort_mode mode) {
    write_title(out, store, SJ("：平均点一覧表}"));
    write_tabular_head(out, store, SJ("& 平均点 "));
    for (int k = 1; k <= store.class_count; ++k) {
        const Kumi_data& c = store.classes[static_cast<size_t>(k)];
        write_class_label(out, store, k);
        write_average(out, c.average);
        for (int s = 0; s < store.subject_count; ++s) {
            // The ampersand goes out before the test, so a missing average still takes up its
            // column and the later subjects stay under their headings.
            out.write_text("& ");
            if (!is_no_data(c.subject_average[s])) write_average(out, c.subject_average[s]);
        }
        write_row_end(out);
    }
    write_cohort_label(out, mode);
    write_average(out, store.cohort_average);
    for (int s = 0; s < store.subject_count; ++s) {
        out.write_text(" & ");
        const double average = store.subjects[static_cast<size_t>(s)].average;
        if (!is_no_data(average))
            write_average(out, average);
        else
            out.write_text(" ");
    }
    write_row_end(out);
    out.write_text("\\end{tabular}");
    out.end_line();
    out.end_line();
    out.end_line();
}

// Has the same rows and columns as the averages table, but counts have no missing marker: a
// subject nobody took is written as 0, not left empty.
void write_counts_table(Report_stream& out, const Score_store& store, Cohort_mode mode) {
    write_title(out, store, SJ("：受験者総数一覧表}"));
    write_tabular_head(out, store, SJ("& 総　数"));
    for (int k = 1; k <= store.class_count; ++k) {
        const Kumi_data& c = store.classes[static_cast<size_t>(k)];
        write_class_label(out, store, k);
        out.write_int(c.present_count);
        for (int s = 0; s < store.subject_count; ++s) {
            out.write_text("& ");
            out.write_int(c.takers[s]);
        }
        write_row_end(out);
    }
    write_cohort_label(out, mode);
    out.write_int(store.examinee_count);
    for (int s = 0; s < store.subject_count; ++s) {
        out.write_text(" & ");
        out.write_int(store.subjects[static_cast<size_t>(s)].taker_count);
    }
    write_row_end(out);
    out.write_text("\\end{tabular}");
    out.end_line();
}

}  // namespace

// Builds the whole document in one stream: preamble, two optional settings, the two tables,
// closing. The preamble must come first and the closing last, since the tables are only the body
// between them.
std::string write_averages_latex(const Score_store& store, Cohort_mode mode) {
    Report_stream out;
    write_latex_preamble(out, Latex_document::averages);
    // Both settings are left as comments for the user to switch on.
    out.write_text("%%%% \\renewcommand{\\arraystretch}{0.9}");
    out.end_line();
    out.end_line();
    out.write_text("%%%%%% \\renewcommand{\\tabcolsep}{0.08in}");
    out.end_line();
    out.end_line();
    out.end_line();
    write_averages_table(out, store, mode);
    // A line that starts with a percent sign is a comment to LaTeX, so this row only divides the
    // two tables in the source and is not typeset.
    out.write_text(std::string(23, '%'));
    out.end_line();
    out.write_text("\\vspace{2zh}");
    out.end_line();
    write_counts_table(out, store, mode);
    write_latex_closing(out);
    return out.take();
}

}  // namespace kotena
