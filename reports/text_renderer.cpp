// The reports as fixed-width text, and the roster export in the same manner.
// Columns line up by byte counts: every space below is a byte of the file,
// and stored text goes in as it is.
#include "platform/cp932.h"
#include "reports/cell_forms.h"
#include "reports/renderers.h"
#include "reports/report_text.h"

namespace kotena {

namespace {

void text_cell(Report_stream& out, const Cell& cell, const Cell_form& form) { write_cell(out, cell, form, plain_text); }

// Each group of cells of a page, one after another.
template <typename Write_group>
void for_each_group(const Slice<Cell>& groups, int width, Write_group write_group) {
    for (const Cell* group = groups.begin(); group != groups.end(); group += width) write_group(group);
}

// --- Averages report ---

void averages_table(Report_stream& out, const Report& report, const Table& table) {
    const bool averages = table.kind == Table_kind::averages;
    out.put(SJ("【"));
    plain_text(out, table.title.exam);
    out.put(SJ("："));
    out.put(table.title.word);
    out.put(SJ("】"));
    out.end_line();
    out.end_line();
    // A missing average leaves its five bytes blank.
    const Cell_form subject{"  ", 5, "", "", "", "       "};
    write_averages_lines(out, report, table,
                         {averages ? SJ("          平 均") : SJ("        総 数 "),
                          " ",
                          " ",
                          averages ? "   " : " ",
                          {"", 5, averages ? "" : " ", "", "", ""},
                          subject,
                          subject,
                          ""},
                         plain_text);
    out.end_line();
    out.end_line();
}

// --- Cohort list ---

void cohort_title(Report_stream& out, const Table& table) {
    plain_text(out, table.title.grade);
    out.put("  ");
    out.put(table.title.word);
    plain_text(out, table.title.exam);
}

// The 34-byte cells (with a 14-byte name) of the attendance and ranking tables.
const Cell_form named_forms[] = {
    {"", 4, "", "  **", "  **", "  .."},
    {"", 4, "", " ***", " ***", " ..."},
    // A kept average has at most five bytes (averages stay below 200), so
    // width 7 also gives it the two blanks after the marks.
    {"", 7, "", "   ****", "   ****", "  ....."},
    {"", 4, "", "", "", "  .."},
    {" ", 0, "", "", "", " .............."},
};

void cohort_average_cell(Report_stream& out, const Cell* group, int average) {
    out.put("  ");
    out.put(group[0].text());
    out.put("  ");
    out.put(group[1].text());
    out.put("  ");
    write_value(out, group[average], 5);
}

void paged_cohort_table(Report_stream& out, const Report& report, const Table& table) {
    const bool attendance = table.kind == Table_kind::attendance;
    const Slice<Row> rows = report.rows_of(table);
    for (const Page& page : report.pages_of(table)) {
        cohort_title(out, table);
        if (table.numbered) {
            out.put(attendance && page.full ? " No." : "  No.");
            out.write_int(page.number);
        }
        out.end_line();
        for (const Row& row : rows) {
            const Slice<Cell> groups = page_cells(report, table, row, page).groups;
            for_each_group(groups, table.group_width, [&](const Cell* group) {
                switch (row.kind) {
                    case Row_kind::class_heading:
                        out.put("      ");
                        out.put(group[0].text());
                        out.put("     ");
                        out.put(group[1].text());
                        out.put_spaces(19);
                        break;
                    case Row_kind::column_heading:
                        out.put(SJ("  順  位 平均点  番 氏          名"));
                        break;
                    case Row_kind::class_average:
                        cohort_average_cell(out, group, 2);
                        out.put_spaces(19);
                        break;
                    default:
                        for (int c = 0; c < 5; ++c) text_cell(out, group[c], named_forms[c]);
                }
            });
            out.end_line();
        }
        if (page.full) {
            out.end_line();
            if (!attendance) out.end_line();
        }
    }
    out.end_line();
    out.end_line();
    out.end_line();
}

// The posting table puts every class on one line, 15 bytes each.
void posting_table(Report_stream& out, const Report& report, const Table& table) {
    cohort_title(out, table);
    out.end_line();
    const Page all{0, table.group_count - 1, 1, true};
    const Cell_form class_rank{"  ", 2, "", "  **", "  **", "  .."};
    const Cell_form cohort_rank{"", 4, "", " ***", " ***", " ..."};
    for (const Row& row : report.rows_of(table)) {
        const Slice<Cell> groups = page_cells(report, table, row, all).groups;
        for_each_group(groups, table.group_width, [&](const Cell* group) {
            switch (row.kind) {
                case Row_kind::class_heading:
                    out.put("  ");
                    out.put(group[0].text());
                    out.put("     ");
                    out.put(group[1].text());
                    if (group + table.group_width != groups.end()) out.put("    ");
                    break;
                case Row_kind::column_heading:
                    out.put(SJ("  順  位 平均点"));
                    break;
                case Row_kind::class_average:
                    cohort_average_cell(out, group, 3);
                    break;
                default: {
                    text_cell(out, group[0], class_rank);
                    text_cell(out, group[1], cohort_rank);
                    // The mark takes a byte from the average's field.
                    const bool marked = group[2].kind() == Cell_kind::text;
                    if (marked) out.put(group[2].text());
                    text_cell(out, group[3], {"", marked ? 6 : 7, "", "   ****", "   ****", "  ....."});
                }
            }
        });
        out.end_line();
    }
}

// --- Class reports and roster ---

const std::string& tally_label(Summary_line line, Cohort_mode mode, bool full_page) {
    // [mode][page][line]; the track mode's 類計 is the report's own word.
    static const std::vector<std::string> labels = cp932_literals({
        "学 級 平 均 点   ", "学 年 平 均 点   ", "学 級 標 準 偏 差", "学 年 標 準 偏 差",  // grade, remainder
        "学 級 平 均 点   ", "学 年 平 均 点   ", "学 級 標 準 偏 差", "学 年 標 準 偏 差",  // grade, full
        "学 級 平 均 点   ", "類 計 平 均 点   ", "学 級 標 準 偏 差", "類 型 標 準 偏 差",  // track, remainder
        "学 級 平 均 点   ", "類 計 平 均 点   ", "学 級 標 準 偏 差", "類 計 標 準 偏 差",  // track, full
    });
    return labels[static_cast<size_t>(mode == Cohort_mode::track) * 8 + full_page * 4 + static_cast<size_t>(line)];
}

const std::string& sheet_label(Summary_line line, Cohort_mode mode, bool full_page) {
    // 19 bytes; on the remainder page each begins with a space.
    static const std::vector<std::string> labels = cp932_literals({
        " 学 級 平 均 点    ",
        " 学 年 平 均 点    ",
        " 学 級 標 準 偏 差 ",
        " 学 年 標 準 偏 差 ",
        "学 級 平 均 点     ",
        "学 年 平 均 点     ",
        "学 級 標 準 偏 差  ",
        "学 年 標 準 偏 差  ",
        " 学 級 平 均 点    ",
        " 類 型 平 均 点    ",
        " 学 級 標 準 偏 差 ",
        " 類 型 標 準 偏 差 ",
        "学 級 平 均 点     ",
        "類 型 平 均 点     ",
        "学 級 標 準 偏 差  ",
        "類 型 標 準 偏 差  ",
    });
    return labels[static_cast<size_t>(mode == Cohort_mode::track) * 8 + full_page * 4 + static_cast<size_t>(line)];
}

// A line of the tally or the roster: number, name, average, class rank,
// cohort rank, and what stands for the last three when a student has none.
Line_forms tally_line(std::string_view number_lead, std::string_view no_average, std::string_view no_class_rank,
                      std::string_view no_cohort_rank, const Result_form& result) {
    return {{{number_lead, 2, "", "", "", ""},
             {" ", 0, "", "", "", ""},
             {" ", 0, "", "", no_average, ""},
             {"    ", 2, "", no_class_rank, no_class_rank, ""},
             {"  ", 3, " ", no_cohort_rank, no_cohort_rank, ""}},
            result};
}

// A student's score with its cohort rank in brackets, nine bytes.
constexpr Result_form bracketed_result{" ", 3, "[", "]", "    [   ]"};
const Line_forms tally_forms = tally_line("", " *****", "    **", "  *** ", bracketed_result);
const Line_forms roster_forms = tally_line("$ ", "   999", "   999", "  999 ", {" ", 3, " ", " ", " 999 999 "});
// The sheet has dots in place of the names and blanks for an unranked student.
const Line_forms sheet_forms{{{"", 2, "", "**", "**", ""},
                              {"", 0, "", "", "", " . . . . . . .  "},
                              {" ", 0, " ", "", "", "       "},
                              {"  ", 2, " ", "", "", "     "},
                              {" ", 3, " ", "", "", "     "}},
                             bracketed_result};

// The cohort rank's heading word (年順 or 類順), `after` it, then the subject names.
void subject_names(Report_stream& out, const Page_cells& header, std::string_view after) {
    out.put(header.lead[4].text());
    out.put(after);
    for (const Cell& name : header.groups) {
        out.put("   ");
        plain_text(out, name.text());
    }
}

// A first value in `width` bytes: a value below ten gives the width to one
// space and follows unpadded.
void first_value(Report_stream& out, const Cell& cell, int width) {
    out.set_width(width);
    out.pad_below_ten(cell.value());
    out.write_real(cell.value());
}

// The values of a tally or roster summary line: the first value in six
// bytes, ten spaces, then nine bytes per subject.
void summary_values(Report_stream& out, const Page_cells& cells) {
    first_value(out, cells.lead[2], 6);
    out.put_spaces(10);
    for (const Cell& cell : cells.groups) {
        out.put_spaces(4);
        if (cell.kind() == Cell_kind::missing) {
            out.put_spaces(5);
        } else {
            out.pad_below_ten(cell.value());
            out.write_real(cell.value());
        }
    }
}

// A sheet's summary cell: three-digit averages give up a leading space to
// keep the cell's width.
void sheet_summary_cell(Report_stream& out, Summary_line line, const Cell& cell) {
    const bool average = line == Summary_line::class_average || line == Summary_line::cohort_average;
    if (cell.kind() == Cell_kind::missing) {
        out.put_spaces(average ? 8 : 9);
    } else if (average && cell.value() >= 100.0) {
        out.put_spaces(3);
        out.write_real(cell.value());
    } else {
        out.put_spaces(4);
        out.pad_below_ten(cell.value());
        out.write_real(cell.value());
    }
}

void separator(Report_stream& out, size_t dots, const Page& page) {
    for (size_t n = dots + 9 * static_cast<size_t>(page.last - page.first + 1); n > 0; --n) out.put('.');
    out.end_line();
}

// A page of a class's tally or of its individual sheet.
void class_page(Report_stream& out, const Report& report, const Table& table, const Page& page) {
    const bool tally = table.kind == Table_kind::tally;
    if (!tally) out.put(SJ("《"));
    plain_text(out, table.title.grade);
    out.put(table.title.class_label);
    out.put(tally ? SJ("組  ") : SJ("組："));
    plain_text(out, table.title.exam);
    if (tally) out.put("  ");
    out.put(table.title.word);
    if (table.numbered) {
        out.put(" No.");
        out.write_int(page.number);
    }
    if (!tally) {
        out.put(SJ("》"));
        out.end_line();
    }
    out.end_line();
    for (const Row& row : report.rows_of(table)) {
        const Page_cells cells = page_cells(report, table, row, page);
        switch (row.kind) {
            case Row_kind::header:
                out.put(tally ? SJ("番 氏          名  平均  級順 ") : SJ("順 氏          名 平均点 組順 "));
                subject_names(out, cells, tally ? " " : "");
                break;
            case Row_kind::summary:
                if (row.line == Summary_line::class_average) separator(out, tally ? 34 : 33, page);
                if (tally) {
                    out.put(tally_label(row.line, report.mode, page.full));
                    summary_values(out, cells);
                    break;
                }
                out.put(sheet_label(row.line, report.mode, page.full));
                first_value(out, cells.lead[2], 5);
                out.put_spaces(9);
                for (const Cell& cell : cells.groups) sheet_summary_cell(out, row.line, cell);
                break;
            default:
                write_line_cells(out, cells, tally ? tally_forms : sheet_forms, plain_text);
        }
        out.end_line();
    }
    if (!tally) plain_text(out, table.note);
    for (int i = tally ? 2 : 4; i > 0; --i) out.end_line();
}

void roster_block(Report_stream& out, const Report& report, const Table& table) {
    const Page& all = report.pages_of(table)[0];
    out.put("^ ");
    plain_text(out, table.title.grade);
    out.put(table.title.class_label);
    out.put(SJ("組"));
    out.end_line();
    out.put("& ");
    plain_text(out, table.title.exam);
    out.end_line();
    for (const Row& row : report.rows_of(table)) {
        const Page_cells cells = page_cells(report, table, row, all);
        switch (row.kind) {
            case Row_kind::header:
                out.put(SJ("# 番 氏　　　　　名  平均  級順 "));
                subject_names(out, cells, " ");
                break;
            case Row_kind::full_marks:
            case Row_kind::weights: {
                const bool marks = row.kind == Row_kind::full_marks;
                out.put(marks ? 'm' : '!');
                out.put_spaces(36);
                for (const Cell& cell : cells.groups)
                    text_cell(out, cell, {marks ? "    " : "      ", 0, "", "", "", ""});
                break;
            }
            case Row_kind::summary:
                out.put("][)("[static_cast<size_t>(row.line)]);
                out.put_spaces(18);
                summary_values(out, cells);
                break;
            default:
                write_line_cells(out, cells, roster_forms, plain_text);
        }
        out.end_line();
    }
    out.end_line();
}

// Every class's tally, four empty lines, every class's sheet.
void class_reports_begin(const Report&, Report_stream& out) { out.set_fixed(); }

void class_reports_after_tallies(Report_stream& out) {
    for (int i = 0; i < 4; ++i) out.end_line();
}

}  // namespace

const Class_reports_form text_class_reports{class_reports_begin, class_page, class_reports_after_tallies, nullptr};

void text_averages(const Report& report, Report_stream& out) {
    for (const Table& table : report.tables) averages_table(out, report, table);
}

void text_cohort_list(const Report& report, Report_stream& out) {
    for (const Table& table : report.tables)
        if (table.kind == Table_kind::posting)
            posting_table(out, report, table);
        else
            paged_cohort_table(out, report, table);
}

void text_roster(const Report& report, Report_stream& out) {
    out.set_fixed();
    for (const Table& table : report.tables) roster_block(out, report, table);
}

}  // namespace kotena
