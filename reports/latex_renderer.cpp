// The reports as LaTeX sources for pLaTeX (jarticle, B4 landscape). Numbers
// are written at their natural length; stored text goes through latex_text.
// The blanks in some forms vary between tables and between full and
// remainder pages; LaTeX ignores them, but the files keep them exactly.
#include "platform/cp932.h"
#include "reports/cell_forms.h"
#include "reports/latex_document.h"
#include "reports/renderers.h"
#include "reports/report_text.h"

namespace kotena {

namespace {

void latex_cell(Report_stream& out, const Cell& cell, const Cell_form& form) {
    write_cell(out, cell, form, latex_text);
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
    const bool averages = table.kind == Table_kind::averages;
    out.put(SJ("{\\Large\\bfseries ［"));
    latex_text(out, table.title.grade);
    out.put(SJ("］} \\fbox{\\Large\\bfseries "));
    latex_text(out, table.title.exam);
    out.put(SJ("："));
    out.put(table.title.word);
    out.put('}');
    empty_lines(out, 3);
    line(out, "\\vspace{1zh}");
    out.end_line();

    out.put("\\begin{tabular}{|c|r|");
    for (int s = 0; s < table.group_count; ++s) out.put("r|");
    line(out, "} \\hline");
    // Subject cells follow a class's values directly ("& "), the header's and
    // the cohort's after a blank (" & "); a missing cohort value leaves a blank.
    write_averages_lines(out, report, table,
                         {averages ? SJ("& 平均点 ") : SJ("& 総　数"),
                          " & ",
                          "",
                          " & ",
                          {},
                          {"& ", 0, "", "", "", "& "},
                          {" & ", 0, "", "", "", " &  "},
                          "\\\\ \\hline"},
                         latex_text);
    out.put("\\end{tabular}");
    out.end_line();
}

// --- Cohort list ---

// The forms of the attendance and ranking tables that are not the same on
// every page. Each class cell but the last of a page ends with the column
// separator, so most forms come as the other-class and the last-class form.
struct Roll_forms {
    std::string_view heading_open_other, heading_open_last;
    std::string columns_other, columns_last;
    std::string_view columns_end;
    // The class average cell: lead, 組, " & ", 年 or 類, trail, the average.
    std::string_view average_lead_other, average_lead_last, average_trail_other, average_trail_last;
    int average_width;
    std::string_view average_end;
    int class_rank_width;
    std::string_view name_end_other;  // after the name of a ranked or status-1 student
    std::string_view empty_other, empty_last;
};

Roll_forms roll_forms(Table_kind table, bool full_page) {
    // The attendance table's full pages; the other pages differ from these.
    Roll_forms f{"\\multicolumn{5}{|l}{{\\bfseries ",
                 "\\multicolumn{5}{|l|}{{\\bfseries ",
                 SJ(" \\multicolumn{2}{|c|}{ 順　位 } & 平均点 & 番 & 氏　　　　　名 &"),
                 SJ(" \\multicolumn{2}{|c|}{ 順　位} & 平均点 & 番 & 氏　　　　　名"),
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
        f.columns_other = SJ(" \\multicolumn{2}{|c|}{ 順　位} & 平均点 & 番 & 氏　　　　　名 &");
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
        f.columns_other = SJ(" \\multicolumn{2}{|c|}{ 順　位}  & 平均点 & 番 & 氏　　　　　名 &");
        f.columns_last = SJ("\\multicolumn{2}{|c|}{ 順　位 } & 平均点 & 番 & 氏　　　　　名");
        f.columns_end = "\\\\ \\hline";
        f.average_lead_other = f.average_lead_last = " ";
        f.average_trail_other = f.average_trail_last = " & ";
        f.name_end_other = " &";
        f.empty_other = " & & & & & ";
        f.empty_last = " & & & & ";
    } else if (table == Table_kind::ranking) {
        f.heading_open_last = "\\multicolumn{5}{|l|}{{\\bfseries  ";
        f.columns_last = SJ(" \\multicolumn{2}{|c|}{ 順　位 } & 平均点 & 番 & 氏　　　　　名");
        f.average_lead_other = f.average_lead_last = " ";
        f.average_trail_other = f.average_trail_last = " & ";
        f.average_end = " \\\\ \\hline";
        f.class_rank_width = 3;
        f.empty_other = " & & & & & ";
        f.empty_last = " & & & &";
    }
    return f;
}

void cohort_title(Report_stream& out, const Table& table, const Page& page) {
    out.put(SJ("{\\Large\\bfseries ［"));
    latex_text(out, table.title.grade);
    out.put(SJ("］"));
    out.put(table.title.word);
    latex_text(out, table.title.exam);
    if (table.numbered) {
        out.put(table.kind == Table_kind::attendance ? "  No." : " No.");
        out.write_int(page.number);
    }
    const bool spaced_close = table.kind == Table_kind::posting && !page.full && table.numbered;
    out.put(spaced_close ? " }" : "}");
    out.end_line();
    out.end_line();
}

void cohort_tabular_open(Report_stream& out, const Page& page, std::string_view column_group) {
    out.put("\\begin{tabular}{|");
    for (int k = page.first; k <= page.last; ++k) out.put(column_group);
    line(out, "}\\hline");
}

void cohort_page_end(Report_stream& out) {
    tabular_end(out);
    line(out, "\\clearpage");
    out.end_line();
}

// Each class of a page with whether it is the page's last.
template <typename Write_group>
void for_each_class(const Slice<Cell>& groups, int width, Write_group write_group) {
    for (const Cell* group = groups.begin(); group != groups.end(); group += width)
        write_group(group, group + width == groups.end());
}

// The attendance or the ranking table, one page.
void roll_page(Report_stream& out, const Report& report, const Table& table, const Page& page) {
    const Roll_forms f = roll_forms(table.kind, page.full);
    cohort_title(out, table, page);
    cohort_tabular_open(out, page, "c|c|c|cc|");
    const Cell_form class_rank{"", f.class_rank_width, " & ", " & ", " & ", ""};
    const Cell_form cohort_rank{"", 3, " & ", "& ", "& ", ""};
    const Cell_form average{"", 5, " & ", "", "& ", ""};
    const Cell_form number{"", 2, " & ", "", "", ""};
    for (const Row& row : report.rows_of(table)) {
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
                                   out.put(last ? f.columns_last : f.columns_other);
                                   end = f.columns_end;
                                   break;
                               case Row_kind::class_average:
                                   out.put(last ? f.average_lead_last : f.average_lead_other);
                                   out.put(group[0].text());
                                   out.put(" & ");
                                   out.put(group[1].text());
                                   out.put(last ? f.average_trail_last : f.average_trail_other);
                                   write_value(out, group[2], f.average_width);
                                   out.put(last ? " & \\multicolumn{2}{|c|}{ } " : " & \\multicolumn{2}{|c|}{ } & ");
                                   end = f.average_end;
                                   break;
                               default:
                                   if (group[0].kind() == Cell_kind::empty_slot) {
                                       out.put(last ? f.empty_last : f.empty_other);
                                       break;
                                   }
                                   latex_cell(out, group[0], class_rank);
                                   latex_cell(out, group[1], cohort_rank);
                                   latex_cell(out, group[2], average);
                                   latex_cell(out, group[3], number);
                                   latex_cell(out, group[4], {});
                                   if (!last)
                                       out.put(group[2].kind() == Cell_kind::no_score ? " & " : f.name_end_other);
                           }
                       });
        line(out, end);
    }
    cohort_page_end(out);
}

void posting_page(Report_stream& out, const Report& report, const Table& table, const Page& page) {
    cohort_title(out, table, page);
    cohort_tabular_open(out, page, "c|r|c|");
    const Cell_form rank{"", 3, "", "", "", ""};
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
                                   out.put(last ? SJ(" \\multicolumn{2}{|c|}{ 順　位} &  平均点 ")
                                                : SJ(" \\multicolumn{2}{|c|}{ 順　位} &  平均点 &"));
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
                                   end = "\\\\ \\hline";
                                   if (group[0].kind() == Cell_kind::empty_slot) {
                                       out.put(last ? " \\hbox{ ..} &  \\hbox{...} & \\hbox{.....} "
                                                    : " \\hbox{ ..} &  \\hbox{...} & \\hbox{.....} & ");
                                   } else if (group[0].kind() != Cell_kind::rank) {
                                       out.put(last ? " \\lower1pt\\hbox{**} & \\lower1pt\\hbox{***} & "
                                                      "\\lower1pt\\hbox{****} "
                                                    : "  \\lower1pt\\hbox{**} & \\lower1pt\\hbox{***} & "
                                                      "\\lower1pt\\hbox{****} & ");
                                   } else {
                                       // The thin spaces of an unmarked cell keep the
                                       // cohort ranks in line with the marked ones.
                                       const bool marked = group[2].kind() == Cell_kind::text;
                                       latex_cell(out, group[0], rank);
                                       out.put(" & ");
                                       latex_cell(out, group[1], rank);
                                       out.put(marked ? "\\hbox{$*$} & " : "\\,\\,\\, & ");
                                       write_value(out, group[3], 5);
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

const std::string& summary_label(Summary_line line, Cohort_mode mode) {
    static const std::vector<std::string> labels = cp932_literals({
        "\\multicolumn{2}{|l|}{ 学　級　平　均　点}",
        "\\multicolumn{2}{|l|}{学　年　平　均　点}",
        "\\multicolumn{2}{|l|}{学　級　標　準　偏　差}",
        "\\multicolumn{2}{|l|}{学　年　標　準　偏　差}",
        "\\multicolumn{2}{|l|}{ 学　級　平　均　点}",
        "\\multicolumn{2}{|l|}{類　型　平　均　点}",
        "\\multicolumn{2}{|l|}{学　級　標　準　偏　差}",
        "\\multicolumn{2}{|l|}{類　型　標　準　偏　差}",
    });
    return labels[static_cast<size_t>(mode == Cohort_mode::track) * 4 + static_cast<size_t>(line)];
}

// Where the blanks of a summary line fall: before the empty two-column cell
// that follows the first value, and around the subject cells.
struct Summary_blanks {
    bool spaced_filler;
    bool spaced_open;
    bool spaced_close;
};

Summary_blanks summary_blanks(Table_kind table, bool full_page, Summary_line line) {
    if (table == Table_kind::sheet) return {!full_page, line != Summary_line::cohort_average, true};
    if (full_page) return {line == Summary_line::class_average, line == Summary_line::cohort_deviation, false};
    return {line == Summary_line::class_average || line == Summary_line::cohort_deviation,
            line != Summary_line::cohort_average, true};
}

void summary_line(Report_stream& out, const Report& report, const Table& table, const Page& page, const Row& row,
                  const Page_cells& cells) {
    const Summary_blanks blanks = summary_blanks(table.kind, page.full, row.line);
    out.put(summary_label(row.line, report.mode));
    out.put(" & ");
    write_value(out, cells.lead[2]);
    out.put(" & ");
    out.put(blanks.spaced_filler ? " \\multicolumn{2}{|l|}{ }" : "\\multicolumn{2}{|l|}{ }");
    for (const Cell& cell : cells.groups) {
        out.put(blanks.spaced_open ? " & \\multicolumn{2}{|l|}{ " : "& \\multicolumn{2}{|l|}{ ");
        if (cell.kind() != Cell_kind::missing) write_value(out, cell);
        out.put(blanks.spaced_close ? " }" : "}");
    }
}

void class_tabular_open(Report_stream& out, const Page& page) {
    out.put("\\begin{tabular}{|c|c|r|r|r");
    for (int s = page.first; s <= page.last; ++s) out.put("|rr");
    line(out, "|}\\hline");
}

void class_title(Report_stream& out, const Table& table, std::string_view after_label) {
    out.put(SJ("{\\Large\\bfseries 《"));
    latex_text(out, table.title.grade);
    out.put(table.title.class_label);
    out.put(after_label);
    latex_text(out, table.title.exam);
}

void title_end(Report_stream& out, const Table& table, const Page& page, std::string_view before_number,
               std::string_view unnumbered) {
    if (table.numbered) {
        out.put(before_number);
        out.write_int(page.number);
        out.put(SJ("》}"));
    } else {
        out.put(unnumbered);
    }
    out.end_line();
    out.end_line();
}

// The tally's student lines: the cells are joined by "&" on full pages and
// by " & " on the remainder page, where a few marks differ in blanks too.
const Line_forms& tally_forms(bool full_page) {
    static const auto forms = [](bool full) {
        const std::string_view joint = full ? "&" : " & ";
        return Line_forms{
            {{"", 0, "", "", "", ""},
             {joint, 0, "", "", "", ""},
             {joint, 0, "", "", full ? "& \\lower1pt\\hbox{*****}" : " & \\lower1pt\\hbox{*****}", ""},
             {joint, 0, "", " & \\lower1pt\\hbox{**}", " & \\lower1pt\\hbox{**}", ""},
             {joint, 0, "", full ? " & \\lower1pt\\hbox{***}" : " & \\lower1pt\\hbox{***} ",
              " & \\lower1pt\\hbox{*** }", ""}},
            {" & ", 0, "[  & \\hspace{-1.5zw}", "]", std::string_view(full ? " & [ & ]" : " &    [ &  ]")}};
    };
    static const Line_forms full = forms(true), remainder = forms(false);
    return full_page ? full : remainder;
}

// The sheet's lines: seven ideographic spaces stand in the name column.
const Line_forms& sheet_forms(bool full_page) {
    static const std::string& no_name = SJ(" & 　　　　　　　");
    static const auto forms = [](std::string_view middle) {
        return Line_forms{{{"", 0, "", "** ", "** ", ""},
                           {"", 0, "", "", "", no_name},
                           {" & ", 0, "", "", "", " & "},
                           {" & ", 0, "", "", "", " & "},
                           {" & ", 0, "", "", "", " & "}},
                          {" & ", 0, middle, "]", " & [ & ]"}};
    };
    static const Line_forms full = forms("[ & \\hspace{-1.5zw} "), remainder = forms("[ & \\hspace{-1.5zw}");
    return full_page ? full : remainder;
}

// A page of a class's tally or of its individual sheet.
void class_page(Report_stream& out, const Report& report, const Table& table, const Page& page) {
    const bool tally = table.kind == Table_kind::tally;
    class_title(out, table, tally ? SJ("組  ") : SJ("組："));
    if (tally) out.put("  ");
    out.put(table.title.word);
    title_end(out, table, page, tally ? "No." : " No.", tally ? SJ("》}") : SJ(" 》}"));
    class_tabular_open(out, page);
    for (const Row& row : report.rows_of(table)) {
        const Page_cells cells = page_cells(report, table, row, page);
        switch (row.kind) {
            case Row_kind::header:
                out.put(tally ? SJ("番 & 　氏　　　　　名　& 平　均 & 級順 & ")
                              : SJ("番 & 　氏　　　　　名　 & 平　均 & 級順 & "));
                out.put(cells.lead[4].text());
                out.put(' ');
                for (const Cell& name : cells.groups) {
                    out.put(tally ? " & \\multicolumn{2}{|c|}{ " : " & \\multicolumn{2}{|r|}{ ");
                    latex_text(out, name.text());
                    out.put(tally && !page.full ? "} " : " } ");
                }
                break;
            case Row_kind::summary:
                summary_line(out, report, table, page, row, cells);
                break;
            default:
                write_line_cells(out, cells, tally ? tally_forms(page.full) : sheet_forms(page.full), latex_text);
        }
        line(out, "\\\\ \\hline");
    }
    tabular_end(out);
    if (!tally) {
        line(out, "\\vspace{1zh}");
        out.end_line();
        out.put(SJ("※ [\\hspace{2zw}]内は"));
        out.put(report.cohort_word);
        line(out, SJ("順位です。"));
        out.end_line();
    }
    line(out, "\\clearpage");
    empty_lines(out, tally ? 1 : 2);
}

void class_reports_begin(const Report& report, Report_stream& out) {
    write_latex_preamble(out, Latex_document::class_reports);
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

const Class_reports_form latex_class_reports{class_reports_begin, class_page, nullptr, write_latex_closing};

void latex_averages(const Report& report, Report_stream& out) {
    write_latex_preamble(out, Latex_document::averages);
    // Both settings are left as comments for the user to switch on.
    line(out, "%%%% \\renewcommand{\\arraystretch}{0.9}");
    out.end_line();
    line(out, "%%%%%% \\renewcommand{\\tabcolsep}{0.08in}");
    empty_lines(out, 2);
    for (const Table& table : report.tables) {
        averages_table(out, report, table);
        if (table.kind == Table_kind::averages) {
            empty_lines(out, 2);
            line(out, std::string(23, '%'));
            line(out, "\\vspace{2zh}");
        }
    }
    write_latex_closing(out);
}

void latex_cohort_list(const Report& report, Report_stream& out) {
    write_latex_preamble(out, Latex_document::cohort_list);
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
