// "学級TeX.tex": for every class its tally (names in attendance order), then
// for every class its individual sheet (no names, each column in its own
// order), both cut into pages of subjects_per_page subjects. Values are
// written as stored, at their natural length. Full and remainder pages set
// the same tables; only blanks in the source differ, and the file keeps them.
#include "platform/cp932.h"
#include "reports/latex_document.h"
#include "reports/report_content.h"
#include "reports/report_stream.h"
#include "reports/writers.h"

namespace kotena {

namespace {

// Tells the summary lines which table they close, as the blanks in their source differ between the
// two.
enum class Table { tally, sheet };

const Kojin_data& student_at(const Score_store& store, int i) { return store.students[static_cast<size_t>(i)]; }
const Kumi_data& class_at(const Score_store& store, int k) { return store.classes[static_cast<size_t>(k)]; }
const Kamoku_data& subject_at(const Score_store& store, int s) { return store.subjects[static_cast<size_t>(s)]; }

// The more subjects a page holds, the narrower the space between columns: 12 subjects give 0.12in.
// Counts of 15 and more share the smallest value, and 8 or fewer fall to the default of 0.2in.
const char* column_spacing(int subjects_per_page) {
    if (subjects_per_page >= 15) return "\\renewcommand{\\tabcolsep}{0.09in}";
    switch (subjects_per_page) {
        case 14:
            return "\\renewcommand{\\tabcolsep}{0.1in}";
        case 13:
            return "\\renewcommand{\\tabcolsep}{0.11in}";
        case 12:
            return "\\renewcommand{\\tabcolsep}{0.12in}";
        case 11:
            return "\\renewcommand{\\tabcolsep}{0.135in}";
        case 10:
            return "\\renewcommand{\\tabcolsep}{0.15in}";
        case 9:
            return "\\renewcommand{\\tabcolsep}{0.175in}";
        default:
            return "\\renewcommand{\\tabcolsep}{0.2in}";
    }
}

void write_line(Report_stream& out, const char* text) {
    out.write_text(text);
    out.end_line();
}

// Five leading columns, then a pair of right-aligned columns per subject with no rule between
// them, for the score and its rank. Two subjects give |c|c|r|r|r|rr|rr|. A row must therefore fill
// 5 columns and 2 for each subject, singly or with \multicolumn.
void write_tabular_open(Report_stream& out, const Page& page) {
    out.write_text("\\begin{tabular}{|c|c|r|r|r");
    for (int s = page.first; s <= page.last; ++s) out.write_text("|rr");
    write_line(out, "|}\\hline");
}

// Opens a brace group and the bracket 《, both of which write_title_end has to close. The two are
// called as a pair, with nothing in between.
void write_title_head(Report_stream& out, const Score_store& store, int k, const std::string& after_label) {
    out.write_text(SJ("{\\Large\\bfseries 《"));
    out.write_text(stored_text(store.settings.grade_label));
    out.write_text(class_label_of(store, k));
    out.write_text(after_label);
    out.write_text(stored_text(store.settings.exam_name));
}

// The closing 》} is added here only for numbered pages. The unnumbered text must therefore bring
// it along, and the numbered text must not: page 2 of a tally ends in "集計結果１No.2》}".
void write_title_end(Report_stream& out, const Paging& paging, const Page& page, const std::string& unnumbered,
                     const std::string& numbered) {
    if (paging.numbered) {
        out.write_text(numbered);
        out.write_int(page.number);
        out.write_text(SJ("》}"));
    } else {
        out.write_text(unnumbered);
    }
    out.end_line();
    // The second line end leaves a blank line, so LaTeX starts a new paragraph for the table.
    out.end_line();
}

// A score with its cohort rank, or empty brackets when there is no score.
void write_subject_cell(Report_stream& out, const Kojin_data& st, int s, const char* empty, const char* middle) {
    // The text for a missing score stands for the whole pair of columns, so it must hold two
    // ampersands, one before each cell, and both brackets.
    if (st.scores[s] == NO_SCORE) {
        out.write_text(empty);
        return;
    }
    out.write_text(" & ");
    out.write_int(st.scores[s]);
    // The middle piece must open the bracket and hold the ampersand between the two cells; the
    // closing bracket is written here. With a score of 85 and rank 12 the first cell is 85[ and
    // the second 12], which the negative \hspace in the callers' pieces pulls back towards the
    // bracket.
    out.write_text(middle);
    out.write_int(st.subject_cohort_rank[s]);
    out.write_text("]");
}

// Where the blanks of a summary line fall: before the empty two-column cell
// that follows the first value, and around the subject cells.
struct Summary_blanks {
    bool spaced_filler;
    bool spaced_open;
    bool spaced_close;
};

// Chooses the blanks by table, by full or remainder page, and by line; the sheet is settled first
// because only its filler depends on the page. On a full tally page the cohort average line gets
// none of the three blanks, while the class average line gets the one before the filler.
Summary_blanks summary_blanks(Table table, bool full_page, Summary_line line) {
    if (table == Table::sheet) return {!full_page, line != Summary_line::cohort_average, true};
    if (full_page) return {line == Summary_line::class_average, line == Summary_line::cohort_deviation, false};
    return {line == Summary_line::class_average || line == Summary_line::cohort_deviation,
            line != Summary_line::cohort_average, true};
}

// The label spans the number and name columns. The function returns a reference, so it relies on
// the strings SJ hands out living on after the call. The default shares the last case, so every
// path returns a label.
const std::string& summary_label(Summary_line line, Cohort_mode mode) {
    const bool grade = mode == Cohort_mode::grade;
    switch (line) {
        case Summary_line::class_average:
            return SJ("\\multicolumn{2}{|l|}{ 学　級　平　均　点}");
        case Summary_line::cohort_average:
            return grade ? SJ("\\multicolumn{2}{|l|}{学　年　平　均　点}")
                         : SJ("\\multicolumn{2}{|l|}{類　型　平　均　点}");
        case Summary_line::class_deviation:
            return SJ("\\multicolumn{2}{|l|}{学　級　標　準　偏　差}");
        case Summary_line::cohort_deviation:
        default:
            return grade ? SJ("\\multicolumn{2}{|l|}{学　年　標　準　偏　差}")
                         : SJ("\\multicolumn{2}{|l|}{類　型　標　準　偏　差}");
    }
}

// Each line fills the same columns as a student's row: two for the label, one for the first value,
// two for the empty filler under the ranks, and two per subject. With 3 subjects that is 11, as in
// the table's column list.
void write_summary_lines(Report_stream& out, const Score_store& store, int k, const Page& page, Table table,
                         Cohort_mode mode) {
    for (Summary_line line : summary_lines) {
        const Summary_blanks blanks = summary_blanks(table, page.full, line);
        out.write_text(summary_label(line, mode));
        out.write_text(" & ");
        out.write_real(summary_first_value(store, k, line));
        out.write_text(" & ");
        out.write_text(blanks.spaced_filler ? " \\multicolumn{2}{|l|}{ }" : "\\multicolumn{2}{|l|}{ }");
        for (int s = page.first; s <= page.last; ++s) {
            const double value = summary_subject_value(store, k, s, line);
            out.write_text(blanks.spaced_open ? " & \\multicolumn{2}{|l|}{ " : "& \\multicolumn{2}{|l|}{ ");
            // A missing value is left out only on lines for which summary_blanks_missing holds.
            // The \multicolumn around it is written in any case, so the subject keeps its two
            // columns.
            if (!(summary_blanks_missing(line) && is_no_data(value))) out.write_real(value);
            out.write_text(blanks.spaced_close ? " }" : "}");
        }
        write_line(out, "\\\\ \\hline");
    }
}

// One student's row. Each standing fills the average and both rank columns, so the subject cells
// that follow start at the same column for all students.
void write_tally_student(Report_stream& out, const Kojin_data& st, const Page& page) {
    const char* separator = page.full ? "&" : " & ";
    out.write_int(st.number);
    out.write_text(separator);
    out.write_text(stored_text(st.name));
    switch (standing_of(st)) {
        case Standing::ranked:
            out.write_text(separator);
            out.write_real(st.average);
            out.write_text(separator);
            out.write_int(st.class_rank);
            out.write_text(separator);
            out.write_int(st.cohort_rank);
            break;
        case Standing::some_absent:
            out.write_text(separator);
            // Shows average_kept here and not average, which is written only for ranked students.
            out.write_real(st.average_kept);
            out.write_text(page.full ? " & \\lower1pt\\hbox{**} & \\lower1pt\\hbox{***}"
                                     : " & \\lower1pt\\hbox{**} & \\lower1pt\\hbox{***} ");
            break;
        case Standing::no_score:
            out.write_text(page.full ? "& \\lower1pt\\hbox{*****} & \\lower1pt\\hbox{**} & \\lower1pt\\hbox{*** }"
                                     : " & \\lower1pt\\hbox{*****} & \\lower1pt\\hbox{**} & \\lower1pt\\hbox{*** }");
            break;
    }
    for (int s = page.first; s <= page.last; ++s)
        write_subject_cell(out, st, s, page.full ? " & [ & ]" : " &    [ &  ]", "[  & \\hspace{-1.5zw}");
    write_line(out, "\\\\ \\hline");
}

// Sets one page of a class's tally: title, heading row, a row per student, the four summary lines,
// and a page break. The title has to be finished before the tabular is opened.
void write_tally_page(Report_stream& out, const Score_store& store, int k, Cohort_mode mode, const Paging& paging,
                      const Page& page) {
    write_title_head(out, store, k, SJ("組  "));
    write_title_end(out, paging, page, SJ("  集計結果１》}"), SJ("  集計結果１No."));
    write_tabular_open(out, page);
    out.write_text(mode == Cohort_mode::grade ? SJ("番 & 　氏　　　　　名　& 平　均 & 級順 & 年順 ")
                                              : SJ("番 & 　氏　　　　　名　& 平　均 & 級順 & 類順 "));
    for (int s = page.first; s <= page.last; ++s) {
        // A subject's name spans the pair of columns that holds its scores and ranks.
        out.write_text(" & \\multicolumn{2}{|c|}{ ");
        out.write_text(stored_text(subject_at(store, s).name));
        out.write_text(page.full ? " } " : "} ");
    }
    write_line(out, "\\\\ \\hline");
    for (int r = 1; r <= class_at(store, k).size; ++r)
        write_tally_student(out, student_at(store, tally_student(store, k, r)), page);
    write_summary_lines(out, store, k, page, Table::tally, mode);
    write_line(out, "\\end{tabular}");
    out.end_line();
    // Ends the printed page, so the next table starts on a fresh one.
    write_line(out, "\\clearpage");
    out.end_line();
}

// Line u of a sheet: each column shows position u of its own ordered list.
void write_sheet_line(Report_stream& out, const Score_store& store, int k, int u, const Page& page) {
    const Sheet_line line = sheet_line(store, k, u);
    // These three are usually different students. Each is used only for the value its list is
    // ordered by, and each value is tested against its own marker.
    const Kojin_data& by_rank = student_at(store, line.by_class_rank);
    const Kojin_data& by_average = student_at(store, line.by_average);
    const Kojin_data& by_cohort = student_at(store, line.by_cohort_rank);
    if (by_rank.class_rank == UNRANKED)
        out.write_text("** ");
    else
        out.write_int(by_rank.class_rank);
    // Full-width blanks stand where the tally has the name, so the column keeps some width
    // although no name is printed.
    out.write_text(SJ(" & 　　　　　　　"));
    out.write_text(" & ");
    // When a value is missing only the number is left out; the ampersands on both sides are still
    // written, which holds the later columns in place.
    if (by_average.average != EXCLUDED_AVERAGE) out.write_real(by_average.average);
    out.write_text(" & ");
    if (by_rank.class_rank != UNRANKED) out.write_int(by_rank.class_rank);
    out.write_text(" & ");
    if (by_cohort.cohort_rank != UNRANKED) out.write_int(by_cohort.cohort_rank);
    for (int s = page.first; s <= page.last; ++s)
        write_subject_cell(out, student_at(store, sheet_subject_student(store, k, s, u)), s, " & [ & ]",
                           page.full ? "[ & \\hspace{-1.5zw} " : "[ & \\hspace{-1.5zw}");
    write_line(out, "\\\\ \\hline");
}

// Sets one page of a class's individual sheet. It is built like a tally page but fills its rows by
// position instead of by student, and adds a note under the table saying that the bracketed
// numbers are cohort ranks.
void write_sheet_page(Report_stream& out, const Score_store& store, int k, Cohort_mode mode, const Paging& paging,
                      const Page& page) {
    const bool grade = mode == Cohort_mode::grade;
    write_title_head(out, store, k, SJ("組："));
    write_title_end(out, paging, page, SJ("個人票 》}"), SJ("個人票 No."));
    write_tabular_open(out, page);
    out.write_text(grade ? SJ("番 & 　氏　　　　　名　 & 平　均 & 級順 & 年順 ")
                         : SJ("番 & 　氏　　　　　名　 & 平　均 & 級順 & 類順 "));
    for (int s = page.first; s <= page.last; ++s) {
        out.write_text(" & \\multicolumn{2}{|r|}{ ");
        out.write_text(stored_text(subject_at(store, s).name));
        out.write_text(" } ");
    }
    write_line(out, "\\\\ \\hline");
    for (int u = 1; u <= class_at(store, k).size; ++u) write_sheet_line(out, store, k, u, page);
    // Naming the sheet here changes only the blanks of the summary lines; labels and values are
    // the same as under the tally.
    write_summary_lines(out, store, k, page, Table::sheet, mode);
    write_line(out, "\\end{tabular}");
    out.end_line();
    write_line(out, "\\vspace{1zh}");
    out.end_line();
    out.write_text(grade ? SJ("※ [\\hspace{2zw}]内は学年順位です。") : SJ("※ [\\hspace{2zw}]内は類型順位です。"));
    out.end_line();
    out.end_line();
    write_line(out, "\\clearpage");
    out.end_line();
    out.end_line();
}

}  // namespace

// Writes the preamble, the two spacing settings, all tallies, all sheets and the closing. The
// settings come before the first table and are written once, so they hold for every table in the
// document.
std::string write_class_reports_latex(const Score_store& store, Cohort_mode mode) {
    Report_stream out;
    write_latex_preamble(out, Latex_document::class_reports);
    // Taller classes need tighter rows, more subjects to a page narrower columns.
    out.write_text(SJ("%%%%% 次の数値を変更すると、行間を調整できる。"));
    out.end_line();
    // The largest class decides for all classes, so the tables look alike: with 40 students the
    // factor is 0.92, with 41 it is 0.85.
    write_line(out, store.max_class_size > 40 ? "\\renewcommand{\\arraystretch}{0.85}"
                                              : "\\renewcommand{\\arraystretch}{0.92}");
    out.end_line();
    out.write_text(SJ("%%%%% 次の数値を変更すると、表の横幅を調整できる。"));
    out.end_line();
    write_line(out, column_spacing(store.settings.subjects_per_page));
    out.end_line();
    out.end_line();

    // Worked out once, since the division into pages depends on the subjects and not on the class.
    const Paging paging = subject_pages(store);
    for (int k = 1; k <= store.class_count; ++k)
        for (const Page& page : paging.pages) write_tally_page(out, store, k, mode, paging, page);
    // A second pass over the classes, so that the sheets form a block of their own after the last
    // tally.
    for (int k = 1; k <= store.class_count; ++k)
        for (const Page& page : paging.pages) write_sheet_page(out, store, k, mode, paging, page);
    write_latex_closing(out);
    return out.take();
}

}  // namespace kotena
