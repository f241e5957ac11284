// "学年TeX.tex" / "類型TeX.tex": the attendance, ranking and posting tables of
// the cohort, each paged by classes_per_page, one tabular per page. Every
// class cell but the last of a page ends with its column separator. The
// blanks of some cells vary between the tables and between full and remainder
// pages; LaTeX ignores them, but the file keeps them exactly.
#include "data/processing.h"
#include "platform/cp932.h"
#include "reports/latex_document.h"
#include "reports/report_content.h"
#include "reports/report_stream.h"
#include "reports/writers.h"

namespace kotena {

namespace {

// The cell forms of the attendance and ranking tables that are not the same
// on every page. A class heading is its open text, the label and its close.
struct Roll_forms {
    // The _last forms serve the rightmost class of a page. Its heading spec ends in "|l|}" and so
    // draws the table's right border, while the _other forms end in "|l}" and leave the border to
    // the next class.
    std::string heading_open_other, heading_open_last;
    std::string columns_other, columns_last, columns_end;
    std::string average_open_other, average_open_last;  // up to the class average
    // Set before the class average is written: 5 on the remainder page of the attendance table, 0
    // on the other pages.
    int average_width;
    std::string average_end;
    int class_rank_width;
    std::string name_end_other;  // after the name of a ranked or status-1 student
    // A class has five columns, so an empty line needs four separators inside the class. The
    // _other form has a fifth that leads into the next class. One too many or too few would shift
    // all the classes to its right.
    std::string empty_other, empty_last;
};

// Gives the first two cells of a class average, 組 and the mode's character, which stand under the
// two-column 順位 heading. The trail holds the separator, so the average itself can follow directly.
std::string average_open(const char* lead, Cohort_mode mode, const char* trail) {
    return lead + SJ("組 & ") + cohort_char(mode) + trail;
}

// The initialiser is positional, so its values must keep the order of the struct's fields. Each
// branch below overrides only what differs, so a change to a base value also reaches the pages
// that don't override it.
Roll_forms roll_forms(Cohort_table table, bool full_page, Cohort_mode mode) {
    // The attendance table's full pages; the other pages differ from these.
    Roll_forms f{"\\multicolumn{5}{|l}{{\\bfseries ",
                 "\\multicolumn{5}{|l|}{{\\bfseries ",
                 SJ(" \\multicolumn{2}{|c|}{ 順　位 } & 平均点 & 番 & 氏　　　　　名 &"),
                 SJ(" \\multicolumn{2}{|c|}{ 順　位} & 平均点 & 番 & 氏　　　　　名"),
                 " \\\\ \\hline",
                 average_open("  ", mode, "  &  "),
                 average_open("  ", mode, "  & "),
                 0,
                 "\\\\ \\hline",
                 2,
                 " & ",
                 "  & & & & & ",
                 "  & & & &  "};
    // A remainder page of the attendance table still takes columns_last, class_rank_width and
    // name_end_other from the base.
    if (table == Cohort_table::attendance && !full_page) {
        f.heading_open_other = "\\multicolumn{5}{|l}{{\\bfseries  ";
        f.heading_open_last = "\\multicolumn{5}{|l|}{{\\bfseries  ";
        f.columns_other = SJ(" \\multicolumn{2}{|c|}{ 順　位} & 平均点 & 番 & 氏　　　　　名 &");
        f.columns_end = "\\\\ \\hline";
        f.average_open_other = average_open(" ", mode, " & ");
        f.average_open_last = average_open("  ", mode, " & ");
        f.average_width = 5;
        f.average_end = " \\\\ \\hline";
        f.empty_other = " & & & & & ";
        f.empty_last = " & & & & ";
    } else if (table == Cohort_table::ranking && full_page) {
        // The full ranking page is the one case that changes name_end_other; the average width of
        // 0 and the class rank width of 2 stay as in the base.
        f.heading_open_other = "\\multicolumn{5}{|l}{ {\\bfseries ";
        f.heading_open_last = "\\multicolumn{5}{|l|}{ {\\bfseries  ";
        f.columns_other = SJ(" \\multicolumn{2}{|c|}{ 順　位}  & 平均点 & 番 & 氏　　　　　名 &");
        f.columns_last = SJ("\\multicolumn{2}{|c|}{ 順　位 } & 平均点 & 番 & 氏　　　　　名");
        f.columns_end = "\\\\ \\hline";
        f.average_open_other = average_open(" ", mode, " & ");
        f.average_open_last = average_open(" ", mode, " & ");
        f.name_end_other = " &";
        f.empty_other = " & & & & & ";
        f.empty_last = " & & & & ";
    } else if (table == Cohort_table::ranking) {
        // heading_open_other, columns_other and columns_end stay as on a full attendance page,
        // although this is the ranking table.
        f.heading_open_last = "\\multicolumn{5}{|l|}{{\\bfseries  ";
        f.columns_last = SJ(" \\multicolumn{2}{|c|}{ 順　位 } & 平均点 & 番 & 氏　　　　　名");
        f.average_open_other = average_open(" ", mode, " & ");
        f.average_open_last = average_open(" ", mode, " & ");
        f.average_end = " \\\\ \\hline";
        f.class_rank_width = 3;
        f.empty_other = " & & & & & ";
        f.empty_last = " & & & &";
    }
    return f;
}

// The index is used without an offset or a check. 0 stands for "no student on this line", so the
// page writers test for it before they call this.
const Kojin_data& student_at(const Score_store& store, int i) { return store.students[static_cast<size_t>(i)]; }
const Kumi_data& class_at(const Score_store& store, int k) { return store.classes[static_cast<size_t>(k)]; }

void write_round1(Report_stream& out, int width, double x) {
    out.set_width(width);
    out.write_real(round1(x));
}

void write_int(Report_stream& out, int width, int32_t n) {
    out.set_width(width);
    out.write_int(n);
}

void write_title(Report_stream& out, const Score_store& store, Cohort_table table, const Paging& paging,
                 const Page& page) {
    out.write_text(SJ("{\\Large\\bfseries ［"));
    out.write_text(stored_text(store.settings.grade_label));
    // The ranking and posting tables share this heading; only the attendance table has its own.
    out.write_text(table == Cohort_table::attendance ? SJ("］成績一覧表（出席番号順）")
                                                     : SJ("］成績一覧表（高得点順）"));
    out.write_text(stored_text(store.settings.exam_name));
    if (paging.numbered) {
        out.write_text(table == Cohort_table::attendance ? "  No." : " No.");
        out.write_int(page.number);
    }
    // Just one case puts a blank before the brace: a remainder page of the posting table when
    // pages are numbered.
    const bool spaced_close = table == Cohort_table::posting && !page.full && paging.numbered;
    out.write_text(spaced_close ? " }" : "}");
    out.end_line();
    // The second line end leaves an empty line, which ends the paragraph in LaTeX, so the tabular
    // starts below the title and not beside it.
    out.end_line();
}

// Repeats the column group once for each class from page.first to page.last, both included. Three
// classes with "c|c|c|cc|" give 15 columns. The group must have as many columns as the cells
// written for a class, and its closing bar is also the left border of the next class.
void write_tabular_open(Report_stream& out, const Page& page, const char* column_group) {
    out.write_text("\\begin{tabular}{|");
    for (int k = page.first; k <= page.last; ++k) out.write_text(column_group);
    out.write_text("}\\hline");
    out.end_line();
}

void write_tabular_close(Report_stream& out) {
    out.write_text("\\end{tabular}");
    out.end_line();
    out.end_line();
    // Forces a page break, so that each tabular stands on a page of its own.
    out.write_text("\\clearpage");
    out.end_line();
    out.end_line();
}

void write_row_end(Report_stream& out, const std::string& end) {
    out.write_text(end);
    out.end_line();
}

// Fills the five cells of one class on one line. Each standing writes exactly three separators
// before the switch ends, so the number and the name always land in the fourth and fifth columns.
void write_roll_student(Report_stream& out, const Kojin_data& st, const Roll_forms& f, bool last) {
    switch (standing_of(st)) {
        case Standing::ranked:
            write_int(out, f.class_rank_width, st.class_rank);
            out.write_text(" & ");
            write_int(out, 3, st.cohort_rank);
            out.write_text(" & ");
            write_round1(out, 5, st.average);
            out.write_text(" & ");
            break;
        // Both rank cells stay empty, and the average comes from average_kept instead of average.
        case Standing::some_absent:
            out.write_text(" & & ");
            write_round1(out, 5, st.average_kept);
            out.write_text(" & ");
            break;
        case Standing::no_score:
            out.write_text(" & & & ");
            break;
    }
    write_int(out, 2, st.number);
    out.write_text(" & ");
    out.write_text(stored_text(st.name));
    // A student without a score gets the fixed " & " even on full ranking pages, where
    // name_end_other is " &". The last class gets no separator, since write_row_end closes the
    // row.
    if (!last) out.write_text(standing_of(st) == Standing::no_score ? " & " : f.name_end_other);
}

// The attendance or the ranking table, one page.
void write_roll_page(Report_stream& out, const Score_store& store, Cohort_table table, Cohort_mode mode,
                     const Paging& paging, const Page& page) {
    // The forms depend on the table and on whether the page is full, so one lookup serves every
    // row of the page.
    const Roll_forms f = roll_forms(table, page.full, mode);
    write_title(out, store, table, paging, page);
    write_tabular_open(out, page, "c|c|c|cc|");

    for (int k = page.first; k <= page.last; ++k) {
        const bool last = k == page.last;
        out.write_text(last ? f.heading_open_last : f.heading_open_other);
        out.write_text(class_label_of(store, k));
        out.write_text(last ? SJ("　　組}}") : SJ("　　組}} & "));
    }
    write_row_end(out, "\\\\ \\hline");

    for (int k = page.first; k <= page.last; ++k) out.write_text(k == page.last ? f.columns_last : f.columns_other);
    write_row_end(out, f.columns_end);

    for (int k = page.first; k <= page.last; ++k) {
        const bool last = k == page.last;
        out.write_text(last ? f.average_open_last : f.average_open_other);
        write_round1(out, f.average_width, class_at(store, k).average);
        // The average fills the third column; the blank two-column cell covers the number and name
        // columns, which makes five in all.
        out.write_text(last ? " & \\multicolumn{2}{|c|}{ } " : " & \\multicolumn{2}{|c|}{ } & ");
    }
    write_row_end(out, f.average_end);

    // Runs to the largest class size of the whole cohort, not of this page, so the table has the
    // same number of rows on every page and shorter classes are filled up with empty cells.
    for (int r = 1; r <= store.max_class_size; ++r) {
        for (int k = page.first; k <= page.last; ++k) {
            const bool last = k == page.last;
            // The table argument decides which student stands on line r of class k; 0 means that
            // there is none.
            const int i = cohort_list_student(store, table, k, r);
            if (i == 0)
                out.write_text(last ? f.empty_last : f.empty_other);
            else
                write_roll_student(out, student_at(store, i), f, last);
        }
        write_row_end(out, "\\\\ \\hline");
    }
    write_tabular_close(out);
}

void write_posting_student(Report_stream& out, const Kojin_data& st, bool full_page, bool last) {
    // Unlike the roll tables, this one shows no average for a student with some absences: everyone
    // not ranked gets the same asterisks.
    if (standing_of(st) != Standing::ranked) {
        out.write_text(last ? " \\lower1pt\\hbox{**} & \\lower1pt\\hbox{***} & \\lower1pt\\hbox{****} "
                            : "  \\lower1pt\\hbox{**} & \\lower1pt\\hbox{***} & \\lower1pt\\hbox{****} & ");
        return;
    }
    // Numbers beyond 25 are marked; the thin spaces of the others keep the
    // cohort ranks in line with the marked ones.
    const bool marked = st.number < 1 || st.number > 25;
    write_int(out, 3, st.class_rank);
    out.write_text(" & ");
    write_int(out, 3, st.cohort_rank);
    // The mark belongs to the cohort rank's cell, which is right-aligned by the "r" in the column
    // group, so what follows the digits decides where they stand. Number 25 gets the thin spaces,
    // 26 the asterisk.
    out.write_text(marked ? "\\hbox{$*$} & " : "\\,\\,\\, & ");
    write_round1(out, 5, st.average);
    // The blank after the separator is left out only for an unmarked student on a full page.
    if (!last) out.write_text(marked || !full_page ? " & " : " &");
}

// Has the same row order as write_roll_page, but with three columns to a class and no number or
// name. The forms vary little between pages, so they are written in place and not taken from
// Roll_forms.
void write_posting_page(Report_stream& out, const Score_store& store, Cohort_mode mode, const Paging& paging,
                        const Page& page) {
    write_title(out, store, Cohort_table::posting, paging, page);
    write_tabular_open(out, page, "c|r|c|");

    for (int k = page.first; k <= page.last; ++k) {
        out.write_text(" \\multicolumn{3}{|c|}{{\\bfseries ");
        out.write_text(class_label_of(store, k));
        out.write_text(k == page.last ? SJ("　　組} }") : SJ("　　組} } & "));
    }
    write_row_end(out, " \\\\ \\hline");

    for (int k = page.first; k <= page.last; ++k)
        out.write_text(k == page.last ? SJ(" \\multicolumn{2}{|c|}{ 順　位} &  平均点 ")
                                      : SJ(" \\multicolumn{2}{|c|}{ 順　位} &  平均点 &"));
    write_row_end(out, " \\\\ \\hline");

    for (int k = page.first; k <= page.last; ++k) {
        out.write_text(average_open(" ", mode, " &  "));
        // The width is 0 on full pages and 5 on remainder pages. The separator comes afterwards,
        // so one opening serves every class, the last included.
        write_round1(out, page.full ? 0 : 5, class_at(store, k).average);
        if (k != page.last) out.write_text(" &");
    }
    write_row_end(out, " \\\\ \\hline");

    for (int r = 1; r <= store.max_class_size; ++r) {
        for (int k = page.first; k <= page.last; ++k) {
            const bool last = k == page.last;
            const int i = cohort_list_student(store, Cohort_table::posting, k, r);
            if (i == 0)
                out.write_text(last ? " \\hbox{ ..} &  \\hbox{...} & \\hbox{.....} "
                                    : " \\hbox{ ..} &  \\hbox{...} & \\hbox{.....} & ");
            else
                write_posting_student(out, student_at(store, i), page.full, last);
        }
        write_row_end(out, "\\\\ \\hline");
    }
    write_tabular_close(out);
}

// When text has just been written, the first line end only closes its line: a count of 2 then
// leaves one empty line, a count of 3 two.
void write_empty_lines(Report_stream& out, int n) {
    for (int i = 0; i < n; ++i) out.end_line();
}

}  // namespace

std::string write_cohort_list_latex(const Score_store& store, Cohort_mode mode) {
    Report_stream out;
    write_latex_preamble(out, Latex_document::cohort_list);
    const int per_page = store.settings.classes_per_page;

    // Taller classes need tighter rows, more classes to a page narrower columns.
    out.write_text(SJ("%%%%% 次の数値を変更すると、行間を調整できる。"));
    out.end_line();
    // A largest class of 40 still gets 0.95; from 41 on it is 0.85.
    out.write_text(store.max_class_size > 40 ? "\\renewcommand{\\arraystretch}{0.85}"
                                             : "\\renewcommand{\\arraystretch}{0.95}");
    write_empty_lines(out, 2);
    out.write_text(SJ("%%%%% 次の数値を変更すると、表の横幅を調整できる。"));
    out.end_line();
    // This setting holds for both the attendance and the ranking table, until it is redefined
    // before the posting table.
    out.write_text(per_page >= 7   ? "\\renewcommand{\\tabcolsep}{0.004in}"
                   : per_page == 6 ? "\\renewcommand{\\tabcolsep}{0.04in}"
                                   : "\\renewcommand{\\tabcolsep}{0.08in}");
    write_empty_lines(out, 3);

    // All three tables are cut by this one paging, so a class stands on the same page number in
    // each.
    const Paging paging = class_pages(store);
    for (const Page& page : paging.pages) write_roll_page(out, store, Cohort_table::attendance, mode, paging, page);
    write_empty_lines(out, 3);
    for (const Page& page : paging.pages) write_roll_page(out, store, Cohort_table::ranking, mode, paging, page);
    write_empty_lines(out, 3);

    // The posting table has three columns to a class instead of five, so its columns can be wider
    // apart. The steps differ from those above: six classes to a page get 0.18in here but 0.04in
    // there.
    out.write_text(per_page >= 8   ? "\\renewcommand{\\tabcolsep}{0.14in}"
                   : per_page == 7 ? "\\renewcommand{\\tabcolsep}{0.15in}"
                                   : "\\renewcommand{\\tabcolsep}{0.18in}");
    write_empty_lines(out, 3);
    for (const Page& page : paging.pages) write_posting_page(out, store, mode, paging, page);

    write_latex_closing(out);
    return out.take();
}

}  // namespace kotena
