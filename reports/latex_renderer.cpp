// The reports as LaTeX sources for pLaTeX (jarticle, B4 landscape). Numbers
// are written at their natural length; stored text goes through latex_text.
// The blanks in some forms vary between tables and between full and
// remainder pages; LaTeX ignores them, but the files keep them exactly.
#include <algorithm>

#include "platform/cp932.h"
#include "reports/cell_forms.h"
#include "reports/latex_document.h"
#include "reports/renderers.h"
#include "reports/report_text.h"

namespace kotena {

namespace {

// Words go out unchanged, so any LaTeX command inside one takes effect; only stored text takes the
// route through latex_text.
void put_word(Report_stream& out, std::string_view word) { out.put(word); }

// The attendance and ranking tables leave the marks of unranked students out.
void left_out(Report_stream& out, std::string_view, const Cell_form& form) { out.put(form.blank); }

// The order counts: stored text first, plain words second, marks of unranked students last. The
// shared title, averages and cell writers all receive this one set, which is how they produce
// LaTeX without knowing the format.
const Cell_writers writers{latex_text, put_word, left_out};

// Only a document that prints a \UTF character loads otf, so that every
// other keeps its bytes.
void preamble(Report_stream& out, Latex_document document, const Report& report) {
    // Every stored text is checked before the first byte is written, because the package line
    // belongs in the preamble and can't be added once a table needs it. With no stored texts the
    // answer is false and otf stays out.
    const bool otf = std::any_of(report.stored_texts.begin(), report.stored_texts.end(), latex_needs_otf);
    write_latex_preamble(out, document, otf);
}

// Binds the LaTeX writers, so a mark sent this way is replaced by the form's blank. Lines that
// must show their marks, in the posting and tally tables, call lowered instead.
void latex_cell(Report_stream& out, const Cell& cell, const Cell_form& form) { write_cell(out, cell, form, writers); }

// A word of the table as the LaTeX files spell it.
std::string_view word(const Table& table, const Page& page, const Cell& cell) {
    return spelled(Output_format::latex, table, page, cell.text());
}

// A mark lowered into a box, as TeX sets asterisks level with digits.
void lowered(Report_stream& out, std::string_view mark, std::string_view inside_after = "") {
    // TeX drops blanks before a column separator but keeps those inside an \hbox. That is why
    // inside_after goes in before the closing brace: a blank given there widens the box and shifts
    // the mark.
    out.put("\\lower1pt\\hbox{");
    out.put(mark);
    out.put(inside_after);
    out.put('}');
}

void line(Report_stream& out, std::string_view text) {
    out.put(text);
    out.end_line();
}

void empty_lines(Report_stream& out, int n) {
    for (int i = 0; i < n; ++i) out.end_line();
}

void tabular_end(Report_stream& out) {
    line(out, "\\end{tabular}");
    out.end_line();
}

// --- Averages report ---

void averages_table(Report_stream& out, const Report& report, const Table& table) {
    // The two kinds of table handled here share one layout; this flag changes a single blank in
    // the forms below.
    const bool averages = table.kind == Table_kind::averages;
    out.put(SJ("{\\Large\\bfseries ［"));
    latex_text(out, table.title.grade);
    out.put(SJ("］} \\fbox{\\Large\\bfseries "));
    // The title is taken from the first page, so the table must have at least one. The brace
    // opened for \fbox just before is closed right after the title parts.
    write_title_parts(out, table, report.pages_of(table)[0], Output_format::latex, writers);
    out.put('}');
    empty_lines(out, 3);
    line(out, "\\vspace{1zh}");
    out.end_line();

    // One column for the line's label and one for its first value, then one for each group: three
    // groups give {|c|r|r|r|r|}. The lines written below must not hold more cells than this, or
    // LaTeX stops at an extra alignment tab.
    out.put("\\begin{tabular}{|c|r|");
    for (int s = 0; s < table.group_count; ++s) out.put("r|");
    line(out, "} \\hline");
    // Subject cells follow a class's values directly ("& "), the header's and
    // the cohort's after a blank (" & "); a missing cohort value leaves a blank.
    write_averages_lines(out, report, table, Output_format::latex,
                         {"& ",
                          averages ? " " : "",
                          " & ",
                          "",
                          " & ",
                          {},
                          {"& ", 0, "", 0, "& "},
                          {" & ", 0, "", 0, " &  "},
                          "\\\\ \\hline"},
                         writers);
    out.put("\\end{tabular}");
    out.end_line();
}

// --- Cohort list ---

// The forms of the attendance and ranking tables that are not the same on
// every page. Each class cell but the last of a page ends with the column
// separator, so most forms come as the other-class and the last-class form.
struct Roll_forms {
    // A \multicolumn replaces the column rules it spans. The other-class form leaves out the right
    // rule, since the next class's heading brings its own left one; the last class has no
    // neighbour and must draw it.
    std::string_view heading_open_other, heading_open_last;
    // The column headings: open, 順, 　, 位, close, then the other words.
    std::string_view columns_open_other, columns_open_last, columns_close_other, columns_close_last;
    // Ends the whole row, not a class cell, so it has no other-class and last-class pair. The same
    // holds for average_end.
    std::string_view columns_end;
    // The class average cell: lead, 組, " & ", 年 or 類, trail, the average.
    std::string_view average_lead_other, average_lead_last, average_trail_other, average_trail_last;
    // Minimum width of the average; zero leaves it at its natural length.
    int average_width;
    std::string_view average_end;
    int class_rank_width;
    std::string_view name_end_other;  // after the name of a ranked or status-1 student
    // The separators of a slot without a student: four between the five columns of a class, and a
    // fifth in the other-class form to reach the next class. A change in the number of columns has
    // to be made here, in roll_forms and in the column group that roll_page passes.
    std::string_view empty_other, empty_last;
};

// Starts from one complete set and overwrites what differs, so a field not mentioned in a branch
// keeps the attendance full-page value. The initialisers are positional and nearly all strings: a
// field inserted in the struct without its value at the same place here would shift the others
// without a compile error. The views refer to string literals and stay valid after the return.
Roll_forms roll_forms(Table_kind table, bool full_page) {
    // The attendance table's full pages; the other pages differ from these.
    Roll_forms f{"\\multicolumn{5}{|l}{{\\bfseries ",
                 "\\multicolumn{5}{|l|}{{\\bfseries ",
                 " \\multicolumn{2}{|c|}{ ",
                 " \\multicolumn{2}{|c|}{ ",
                 " } & ",
                 "} & ",
                 " \\\\ \\hline",
                 "  ",
                 "  ",
                 "  &  ",
                 "  & ",
                 0,
                 "\\\\ \\hline",
                 2,
                 " & ",
                 "  & & & & & ",
                 "  & & & &  "};
    if (table == Table_kind::attendance && !full_page) {
        f.heading_open_other = "\\multicolumn{5}{|l}{{\\bfseries  ";
        f.heading_open_last = "\\multicolumn{5}{|l|}{{\\bfseries  ";
        f.columns_close_other = "} & ";
        f.columns_end = "\\\\ \\hline";
        f.average_lead_other = " ";
        f.average_trail_other = f.average_trail_last = " & ";
        f.average_width = 5;
        f.average_end = " \\\\ \\hline";
        f.empty_other = " & & & & & ";
        f.empty_last = " & & & & ";
    } else if (table == Table_kind::ranking && full_page) {
        f.heading_open_other = "\\multicolumn{5}{|l}{ {\\bfseries ";
        f.heading_open_last = "\\multicolumn{5}{|l|}{ {\\bfseries  ";
        f.columns_close_other = "}  & ";
        f.columns_open_last = "\\multicolumn{2}{|c|}{ ";
        f.columns_close_last = " } & ";
        f.columns_end = "\\\\ \\hline";
        f.average_lead_other = f.average_lead_last = " ";
        f.average_trail_other = f.average_trail_last = " & ";
        f.name_end_other = " &";
        f.empty_other = " & & & & & ";
        f.empty_last = " & & & & ";
    } else if (table == Table_kind::ranking) {
        // The remainder pages of the ranking start from the attendance defaults too, not from the
        // branch above. A change to the ranking's full pages therefore doesn't reach them and has
        // to be repeated here if it is wanted on both.
        f.heading_open_last = "\\multicolumn{5}{|l|}{{\\bfseries  ";
        f.columns_close_last = " } & ";
        f.average_lead_other = f.average_lead_last = " ";
        f.average_trail_other = f.average_trail_last = " & ";
        f.average_end = " \\\\ \\hline";
        f.class_rank_width = 3;
        f.empty_other = " & & & & & ";
        f.empty_last = " & & & &";
    }
    return f;
}

// The whole title stands in one group, opened here and closed by the brace at the end, so the
// large bold type also covers the page word and number and doesn't leak into the table.
void cohort_title(Report_stream& out, const Table& table, const Page& page) {
    out.put(SJ("{\\Large\\bfseries ［"));
    latex_text(out, table.title.grade);
    out.put(SJ("］"));
    write_title_parts(out, table, page, Output_format::latex, writers);
    if (table.numbered) {
        out.put(table.kind == Table_kind::attendance ? "  " : " ");
        out.put(table.title.page_word);
        out.write_int(page.number);
    }
    // Only a numbered remainder page of the posting table has a blank before the brace.
    const bool spaced_close = table.kind == Table_kind::posting && !page.full && table.numbered;
    out.put(spaced_close ? " }" : "}");
    out.end_line();
    out.end_line();
}

void cohort_tabular_open(Report_stream& out, const Page& page, std::string_view column_group) {
    out.put("\\begin{tabular}{|");
    // Both ends are included, so classes 0 to 2 with the group "c|r|c|" give nine columns. Each
    // group ends with its own rule; the leftmost rule comes from the opening text.
    for (int k = page.first; k <= page.last; ++k) out.put(column_group);
    line(out, "}\\hline");
}

// Closes what cohort_title and cohort_tabular_open began. The \clearpage puts each page of a table
// on a sheet of its own.
void cohort_page_end(Report_stream& out) {
    tabular_end(out);
    line(out, "\\clearpage");
    out.end_line();
}

// Each class of a page with whether it is the page's last.
template <typename Write_group>
void for_each_class(const Slice<Cell>& groups, int width, Write_group write_group) {
    // The slice must hold whole groups, since the loop stops only when it lands exactly on the
    // end. Ten cells with width 5 give two calls, at cell 0 with last false and at cell 5 with
    // last true; an empty slice gives none.
    for (const Cell* group = groups.begin(); group != groups.end(); group += width)
        write_group(group, group + width == groups.end());
}

// The attendance or the ranking table, one page.
void roll_page(Report_stream& out, const Report& report, const Table& table, const Page& page) {
    // Five columns to a class in each row kind: the cells, spans and separators written below must
    // always add up to five per class, with one more separator towards the next class. The forms
    // depend only on table and page, so they are fetched once.
    const Roll_forms f = roll_forms(table.kind, page.full);
    cohort_title(out, table, page);
    cohort_tabular_open(out, page, "c|c|c|cc|");
    // A mark left out leaves its column separator, blank.
    const Cell_form class_rank{"", f.class_rank_width, " & ", 0, " & "};
    // The separator is part of the form, after the value, and is repeated as the blank. A student
    // without a rank thus still moves on by one column and the number and name stay in place.
    const Cell_form cohort_rank{"", 3, " & ", 0, "& "};
    const Cell_form average{"", 5, " & ", 0, "& "};
    const Cell_form number{"", 2, " & ", 0, ""};
    for (const Row& row : report.rows_of(table)) {
        // Reset for each row and changed by the callback, which captures it by reference. Every
        // class of a row has the same row kind, so they all set the same ending, and it is written
        // once after the last class.
        std::string_view end = "\\\\ \\hline";
        for_each_class(page_cells(report, table, row, page).groups, table.group_width,
                       [&](const Cell* group, bool last) {
                           switch (row.kind) {
                               case Row_kind::class_heading:
                                   out.put(last ? f.heading_open_last : f.heading_open_other);
                                   out.put(group[0].text());
                                   out.put(SJ("　　"));
                                   out.put(group[1].text());
                                   out.put(last ? "}}" : "}} & ");
                                   break;
                               case Row_kind::column_heading:
                                   // The first two words share one cell over the two rank columns,
                                   // and the loop below adds the other three, so the heading also
                                   // fills five columns.
                                   out.put(last ? f.columns_open_last : f.columns_open_other);
                                   out.put(group[0].text());
                                   out.put(SJ("　"));
                                   out.put(group[1].text());
                                   out.put(last ? f.columns_close_last : f.columns_close_other);
                                   for (int c = 2; c < 5; ++c) {
                                       if (c > 2) out.put(" & ");
                                       out.put(word(table, page, group[c]));
                                   }
                                   if (!last) out.put(" &");
                                   end = f.columns_end;
                                   break;
                               case Row_kind::class_average:
                                   out.put(last ? f.average_lead_last : f.average_lead_other);
                                   out.put(group[0].text());
                                   out.put(" & ");
                                   out.put(group[1].text());
                                   out.put(last ? f.average_trail_last : f.average_trail_other);
                                   write_value(out, group[2], f.average_width);
                                   // The empty double cell covers the number and name columns,
                                   // which have no meaning for an average: three cells and a span
                                   // of two make five.
                                   out.put(last ? " & \\multicolumn{2}{|c|}{ } " : " & \\multicolumn{2}{|c|}{ } & ");
                                   end = f.average_end;
                                   break;
                               default:
                                   // This must come before the cells are written: a slot without a
                                   // student has no rank, average or name to print, only its
                                   // separators. The break leaves the switch, and the next class
                                   // of the row is still written.
                                   if (group[0].kind() == Cell_kind::empty_slot) {
                                       out.put(last ? f.empty_last : f.empty_other);
                                       break;
                                   }
                                   latex_cell(out, group[0], class_rank);
                                   latex_cell(out, group[1], cohort_rank);
                                   latex_cell(out, group[2], average);
                                   latex_cell(out, group[3], number);
                                   // The name gets an empty form because its separator depends on
                                   // more than the cell: the last class has none, and a student
                                   // without any score has a different blank from the others on
                                   // the ranking's full pages.
                                   latex_cell(out, group[4], {});
                                   if (!last)
                                       out.put(group[2].kind() == Cell_kind::no_score ? " & " : f.name_end_other);
                           }
                       });
        line(out, end);
    }
    cohort_page_end(out);
}

// A group has four cells but only three columns here: the third cell is a mark printed right
// behind the cohort rank in the same column. That is why the heading, average and unranked rows go
// from cell 1 to cell 3.
void posting_page(Report_stream& out, const Report& report, const Table& table, const Page& page) {
    cohort_title(out, table, page);
    cohort_tabular_open(out, page, "c|r|c|");
    const Cell_form rank{"", 3, "", 0, ""};
    for (const Row& row : report.rows_of(table)) {
        std::string_view end = " \\\\ \\hline";
        for_each_class(page_cells(report, table, row, page).groups, table.group_width,
                       [&](const Cell* group, bool last) {
                           switch (row.kind) {
                               case Row_kind::class_heading:
                                   out.put(" \\multicolumn{3}{|c|}{{\\bfseries ");
                                   out.put(group[0].text());
                                   out.put(SJ("　　"));
                                   out.put(group[1].text());
                                   out.put(last ? "} }" : "} } & ");
                                   break;
                               case Row_kind::column_heading:
                                   out.put(" \\multicolumn{2}{|c|}{ ");
                                   out.put(group[0].text());
                                   out.put(SJ("　"));
                                   out.put(group[1].text());
                                   out.put("} &  ");
                                   out.put(group[3].text());
                                   out.put(last ? " " : " &");
                                   break;
                               case Row_kind::class_average:
                                   out.put(' ');
                                   out.put(group[0].text());
                                   out.put(" & ");
                                   out.put(group[1].text());
                                   out.put(" &  ");
                                   write_value(out, group[3], page.full ? 0 : 5);
                                   if (!last) out.put(" &");
                                   break;
                               default:
                                   // Student rows end without the leading blank that the heading
                                   // and average rows have, whichever of the three branches below
                                   // writes them.
                                   end = "\\\\ \\hline";
                                   if (group[0].kind() == Cell_kind::empty_slot) {
                                       // Unlike in roll_page, an empty slot isn't reduced to
                                       // separators: its three texts are written, each in an
                                       // \hbox, which keeps any blanks in them that the tabular
                                       // would otherwise drop at the edges of a cell.
                                       out.put(" \\hbox{ ");
                                       out.put(group[0].text());
                                       out.put("} &  \\hbox{");
                                       out.put(group[1].text());
                                       out.put("} & \\hbox{");
                                       out.put(group[3].text());
                                       out.put(last ? "} " : "} & ");
                                   } else if (group[0].kind() != Cell_kind::rank) {
                                       out.put(last ? " " : "  ");
                                       lowered(out, group[0].text());
                                       out.put(" & ");
                                       lowered(out, group[1].text());
                                       out.put(" & ");
                                       lowered(out, group[3].text());
                                       out.put(last ? " " : " & ");
                                   } else {
                                       // The thin spaces of an unmarked cell keep the
                                       // cohort ranks in line with the marked ones.
                                       const bool marked = group[2].kind() == Cell_kind::word;
                                       latex_cell(out, group[0], rank);
                                       out.put(" & ");
                                       latex_cell(out, group[1], rank);
                                       // The mark is set in math mode, so its text may be a math
                                       // symbol. Without it, three thin spaces fill the same
                                       // place; the column is right-aligned, and leaving them out
                                       // would push unmarked ranks to the right.
                                       if (marked) {
                                           out.put("\\hbox{$");
                                           out.put(group[2].text());
                                           out.put("$} & ");
                                       } else {
                                           out.put("\\,\\,\\, & ");
                                       }
                                       write_value(out, group[3], 5);
                                       // Only an unmarked student on a full page lacks the blank
                                       // after the separator.
                                       if (!last) out.put(marked || !page.full ? " & " : " &");
                                   }
                           }
                       });
        line(out, end);
    }
    cohort_page_end(out);
}

// --- Class reports ---

std::string_view column_spacing(int subjects_per_page) {
    // \tabcolsep is added on both sides of a column, so each step counts twice per column. Fifteen
    // subjects or more share the narrowest value, 9 to 14 have one each, and eight or fewer fall
    // to the default of 0.2in.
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

// Where the blanks of a summary line fall: before the empty two-column cell
// that follows the first value, and around the subject cells.
struct Summary_blanks {
    bool spaced_filler;
    bool spaced_open;
    bool spaced_close;
};

// Three sets of rules: the sheet, the tally's full pages and its remainder page. For example, the
// cohort deviation on a full tally page gives false, true, false: no blank before the filler, one
// before each subject's separator and none before its closing brace.
Summary_blanks summary_blanks(Table_kind table, bool full_page, Summary_line line) {
    if (table == Table_kind::sheet) return {!full_page, line != Summary_line::cohort_average, true};
    if (full_page) return {line == Summary_line::class_average, line == Summary_line::cohort_deviation, false};
    return {line == Summary_line::class_average || line == Summary_line::cohort_deviation,
            line != Summary_line::cohort_average, true};
}

void summary_line(Report_stream& out, const Table& table, const Page& page, const Row& row, const Page_cells& cells) {
    // The label spans the number and name columns, the first value takes the third, and the empty
    // filler covers the two rank columns. Each subject then spans its two columns, which matches
    // the layout opened by class_tabular_open.
    const Summary_blanks blanks = summary_blanks(table.kind, page.full, row.line);
    out.put("\\multicolumn{2}{|l|}{");
    if (row.line == Summary_line::class_average) out.put(' ');
    out.put(spaced_out(word(table, page, cells.lead[1]), SJ("　")));
    out.put("} & ");
    write_value(out, cells.lead[2]);
    out.put(" & ");
    out.put(blanks.spaced_filler ? " \\multicolumn{2}{|l|}{ }" : "\\multicolumn{2}{|l|}{ }");
    for (const Cell& cell : cells.groups) {
        out.put(blanks.spaced_open ? " & \\multicolumn{2}{|l|}{ " : "& \\multicolumn{2}{|l|}{ ");
        // Only the value is left out. The spanning cell is still written, so the subjects after a
        // missing one stay under their headings.
        if (cell.kind() != Cell_kind::missing) write_value(out, cell);
        out.put(blanks.spaced_close ? " }" : "}");
    }
}

void class_tabular_open(Report_stream& out, const Page& page) {
    // Five leading columns, then two for each subject with no rule between them, so score and rank
    // read as one cell. Subjects 0 to 2 give {|c|c|r|r|r|rr|rr|rr|}, eleven columns.
    out.put("\\begin{tabular}{|c|c|r|r|r");
    for (int s = page.first; s <= page.last; ++s) out.put("|rr");
    line(out, "|}\\hline");
}

// A tally line: the cells are joined by "&" on full pages and by " & " on
// the remainder page, where a few marks differ in blanks too; an unranked
// student's marks are lowered into boxes.
void tally_line(Report_stream& out, const Page_cells& cells, bool full_page) {
    const std::string_view joint = full_page ? "&" : " & ";
    const Slice<Cell>& lead = cells.lead;
    out.write_int(lead[0].integer());
    out.put(joint);
    latex_text(out, lead[1].text());
    // The class rank cell tells the student's standing: a rank reaches the default branch, a mark
    // one of the other two. The leading cells fill five columns in each case, and no branch writes
    // a separator after the last, since each result starts with its own.
    switch (lead[3].kind()) {
        case Cell_kind::some_absent:
            out.put(joint);
            // This student still has a kept average to print as a number; only the two ranks are
            // marks. Without any score the average is a mark as well.
            write_value(out, lead[2]);
            out.put(" & ");
            lowered(out, lead[3].text());
            out.put(" & ");
            lowered(out, lead[4].text());
            if (!full_page) out.put(' ');
            break;
        case Cell_kind::no_score:
            out.put(full_page ? "& " : " & ");
            lowered(out, lead[2].text());
            out.put(" & ");
            lowered(out, lead[3].text());
            out.put(" & ");
            lowered(out, lead[4].text(), " ");
            break;
        default:
            out.put(joint);
            write_value(out, lead[2]);
            out.put(joint);
            out.write_int(lead[3].integer());
            out.put(joint);
            out.write_int(lead[4].integer());
    }
    // The separator inside the bracket splits a result over the subject's two columns, and the
    // negative space, in full-width character units, draws the rank back towards the bracket. The
    // text for a missing result has two separators as well, so it takes up the same two columns.
    const Result_form result{" & ", 0, "[  & \\hspace{-1.5zw}", "]", full_page ? " & [ & ]" : " &    [ &  ]"};
    for (const Cell& cell : cells.groups) write_result(out, cell, result);
}

// A sheet line: the first column a rank or a mark, the name column as wide
// as a name but blank, empty cells where an unranked student's values would
// stand.
void sheet_line(Report_stream& out, const Table& table, const Page& page, const Page_cells& cells) {
    const Slice<Cell>& lead = cells.lead;
    // Only here does the sheet show a mark; in the columns after the name a mark becomes blank,
    // because latex_cell leaves it out.
    if (lead[0].kind() == Cell_kind::rank) {
        out.write_int(lead[0].integer());
    } else {
        out.put(lead[0].text());
        out.put(' ');
    }
    out.put(" & ");
    out.put(word(table, page, lead[1]));
    // The separator comes before the value here, while roll_page puts it after. The name is
    // written without one behind it, and the results that follow bring their own.
    const Cell_form column{" & ", 0, "", 0, " & "};
    for (size_t c = 2; c < 5; ++c) latex_cell(out, lead[c], column);
    const Result_form result{" & ", 0, page.full ? "[ & \\hspace{-1.5zw} " : "[ & \\hspace{-1.5zw}", "]", " & [ & ]"};
    for (const Cell& cell : cells.groups) write_result(out, cell, result);
}

// A page of a class's tally or of its individual sheet.
void class_page(Report_stream& out, const Report& report, const Table& table, const Page& page) {
    // Tally and sheet share the frame of the page, and this flag picks the title, the line writer
    // and the closing note. The title's group opens before the title parts and must be closed
    // before the table starts.
    const bool tally = table.kind == Table_kind::tally;
    // The tally's title stands in 《》 like the sheet's.
    out.put(tally ? std::string_view(SJ("{\\Large\\bfseries 《")) : std::string_view("{\\Large\\bfseries "));
    write_title_parts(out, table, page, Output_format::latex, writers);
    // A tally without a page number adds nothing, but the sheet has a blank before its closing
    // text or page word in both cases.
    if (table.numbered) {
        out.put(tally ? "" : " ");
        out.put(table.title.page_word);
        out.write_int(page.number);
    } else if (!tally) {
        out.put(' ');
    }
    out.put(tally ? SJ("》") : table.title.closing);
    out.put('}');
    out.end_line();
    out.end_line();
    class_tabular_open(out, page);
    for (const Row& row : report.rows_of(table)) {
        const Page_cells cells = page_cells(report, table, row, page);
        switch (row.kind) {
            case Row_kind::header:
                out.put(word(table, page, cells.lead[0]));
                // The full-width spaces are characters to TeX, not blanks it skips, so they widen
                // the name column. The ordinary blanks around the separators have no such effect.
                out.put(SJ(" & 　"));
                out.put(word(table, page, cells.lead[1]));
                out.put(tally ? SJ("　& ") : SJ("　 & "));
                for (size_t c = 2; c < 5; ++c) {
                    out.put(word(table, page, cells.lead[c]));
                    // The last leading word gets no separator, as each subject name starts with
                    // one. A name spans both columns of its subject.
                    out.put(c < 4 ? " & " : " ");
                }
                for (const Cell& name : cells.groups) {
                    out.put(tally ? " & \\multicolumn{2}{|c|}{ " : " & \\multicolumn{2}{|r|}{ ");
                    latex_text(out, name.text());
                    out.put(tally && !page.full ? "} " : " } ");
                }
                break;
            case Row_kind::summary:
                summary_line(out, table, page, row, cells);
                break;
            default:
                if (tally)
                    tally_line(out, cells, page.full);
                else
                    sheet_line(out, table, page, cells);
        }
        // The row ending is written here for every row kind, so summary_line, tally_line and
        // sheet_line must leave their line open.
        line(out, "\\\\ \\hline");
    }
    tabular_end(out);
    // The note goes between the table and \clearpage, so that it is set before the page is ended
    // and not on the next class's page.
    if (!tally) {
        line(out, "\\vspace{1zh}");
        out.end_line();
        line(out, spelled(Output_format::latex, table, page, table.note));
        out.end_line();
    }
    line(out, "\\clearpage");
    empty_lines(out, tally ? 1 : 2);
}

// Has to run once before any page: the settings below are made outside a group and so hold for
// every table after them. The limit is exclusive, so a largest class of 40 gets 0.92 and one of 41
// gets 0.85.
void class_reports_begin(const Report& report, Report_stream& out) {
    preamble(out, Latex_document::class_reports, report);
    // Taller classes need tighter rows, more subjects to a page narrower columns.
    line(out, SJ("%%%%% 次の数値を変更すると、行間を調整できる。"));
    line(out,
         report.max_class_size > 40 ? "\\renewcommand{\\arraystretch}{0.85}" : "\\renewcommand{\\arraystretch}{0.92}");
    out.end_line();
    line(out, SJ("%%%%% 次の数値を変更すると、表の横幅を調整できる。"));
    line(out, column_spacing(report.subjects_per_page));
    empty_lines(out, 2);
}

}  // namespace

// The opening and closing stand at the two ends because LaTeX needs the preamble first and ignores
// what follows \end{document}. Each call of class_page leaves its page complete, up to \clearpage.
const Class_reports_form latex_class_reports{class_reports_begin, class_page, nullptr, write_latex_closing};

void latex_averages(const Report& report, Report_stream& out) {
    preamble(out, Latex_document::averages, report);
    // Both settings are left as comments for the user to switch on.
    line(out, "%%%% \\renewcommand{\\arraystretch}{0.9}");
    out.end_line();
    line(out, "%%%%%% \\renewcommand{\\tabcolsep}{0.08in}");
    empty_lines(out, 2);
    for (const Table& table : report.tables) {
        averages_table(out, report, table);
        // Only an averages table is followed by the gap and the percent rule, which TeX takes as a
        // comment. There is no \clearpage between tables, so they may share a sheet.
        if (table.kind == Table_kind::averages) {
            empty_lines(out, 2);
            line(out, std::string(23, '%'));
            line(out, "\\vspace{2zh}");
        }
    }
    write_latex_closing(out);
}

void latex_cohort_list(const Report& report, Report_stream& out) {
    preamble(out, Latex_document::cohort_list, report);
    // One figure drives two scales: seven classes or more, six, or fewer for the attendance and
    // ranking tables; eight or more, seven, or fewer for the posting table.
    const int per_page = report.classes_per_page;
    // Taller classes need tighter rows, more classes to a page narrower columns.
    line(out, SJ("%%%%% 次の数値を変更すると、行間を調整できる。"));
    line(out,
         report.max_class_size > 40 ? "\\renewcommand{\\arraystretch}{0.85}" : "\\renewcommand{\\arraystretch}{0.95}");
    out.end_line();
    line(out, SJ("%%%%% 次の数値を変更すると、表の横幅を調整できる。"));
    line(out, per_page >= 7   ? "\\renewcommand{\\tabcolsep}{0.004in}"
              : per_page == 6 ? "\\renewcommand{\\tabcolsep}{0.04in}"
                              : "\\renewcommand{\\tabcolsep}{0.08in}");
    empty_lines(out, 2);
    for (const Table& table : report.tables) {
        if (table.kind == Table_kind::posting) {
            // A posting class has three columns where the others have five, which leaves room for
            // wider gaps: with seven classes 0.15in in place of 0.004in. The new value replaces
            // the earlier one for everything after this point, not just for this table.
            line(out, per_page >= 8   ? "\\renewcommand{\\tabcolsep}{0.14in}"
                      : per_page == 7 ? "\\renewcommand{\\tabcolsep}{0.15in}"
                                      : "\\renewcommand{\\tabcolsep}{0.18in}");
            empty_lines(out, 2);
            for (const Page& page : report.pages_of(table)) posting_page(out, report, table, page);
        } else {
            for (const Page& page : report.pages_of(table)) roll_page(out, report, table, page);
            empty_lines(out, 3);
        }
    }
    write_latex_closing(out);
}

}  // namespace kotena
