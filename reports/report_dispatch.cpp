#include "reports/renderers.h"
#include "reports/reports.h"

namespace kotena {

namespace {

std::string whole(const Report& report, void (*render)(const Report&, Report_stream&)) {
    Report_stream out;
    render(report, out);
    return out.take();
}

}  // namespace

std::string render_averages_text(const Score_store& s, Cohort_mode m) {
    return whole(averages_model(s, m), render_text);
}
std::string render_averages_latex(const Score_store& s, Cohort_mode m) {
    return whole(averages_model(s, m), render_latex);
}
std::string render_averages_csv(const Score_store& s, Cohort_mode m) { return whole(averages_model(s, m), render_csv); }

std::string render_cohort_list_text(const Score_store& s, Cohort_mode m) {
    return whole(cohort_list_model(s, m), render_text);
}
std::string render_cohort_list_latex(const Score_store& s, Cohort_mode m) {
    return whole(cohort_list_model(s, m), render_latex);
}
std::string render_cohort_list_csv(const Score_store& s, Cohort_mode m) {
    return whole(cohort_list_model(s, m), render_csv);
}

std::string render_class_reports_text(const Score_store& s, Cohort_mode m) {
    return whole(class_reports_model(s, m), render_text);
}
std::string render_class_reports_latex(const Score_store& s, Cohort_mode m) {
    return whole(class_reports_model(s, m), render_latex);
}
std::string render_class_reports_csv(const Score_store& s, Cohort_mode m) {
    return whole(class_reports_model(s, m), render_csv);
}

std::string render_roster_text(const Score_store& s, Cohort_mode m) { return whole(roster_model(s, m), render_text); }

namespace {

// The class reports in the order every format writes them: `head` opens
// them, then `each_table(kind, write)` calls write(report, table) for each
// table of a kind, tallies before sheets, in class order.
template <typename Each_table>
void write_in_order(const Report& head, Report_stream& out, const Class_reports_form& form, Each_table each_table) {
    const auto write = [&](const Report& report, const Table& table) {
        for (const Page& page : report.pages_of(table)) form.page(out, report, table, page);
    };
    form.begin(head, out);
    each_table(Table_kind::tally, write);
    if (form.after_tallies != nullptr) form.after_tallies(out);
    each_table(Table_kind::sheet, write);
    if (form.end != nullptr) form.end(out);
}

}  // namespace

void render_in_tables(const Report& report, Report_stream& out, const Class_reports_form& form) {
    write_in_order(report, out, form, [&](Table_kind kind, const auto& write) {
        for (const Table& table : report.tables)
            if (table.kind == kind) write(report, table);
    });
}

void render_table_by_table(const Score_store& store, Cohort_mode mode, Report_stream& out,
                           const Class_reports_form& form) {
    // The outline sizes a stream that keeps the report whole, so its buffer
    // is reserved once without a model of every class at a time.
    write_in_order(class_reports_outline(store, mode), out, form, [&](Table_kind kind, const auto& write) {
        class_report_tables(store, mode, kind, [&](const Report& part) { write(part, part.tables.front()); });
    });
}

namespace {

template <Report (*model)(const Score_store&, Cohort_mode), void (*render)(const Report&, Report_stream&)>
void make(const Score_store& store, Cohort_mode mode, Report_stream& out) {
    render(model(store, mode), out);
}

template <const Class_reports_form& form>
void make_class_reports(const Score_store& store, Cohort_mode mode, Report_stream& out) {
    render_table_by_table(store, mode, out, form);
}

std::string made_whole(const Report_plan& plan, const Score_store& store, Cohort_mode mode) {
    Report_stream out;
    plan.make(store, mode, out);
    return out.take();
}

}  // namespace

std::array<Report_plan, 3> report_plans(Cohort_mode mode, Output_format format) {
    const bool grade = mode == Cohort_mode::grade;
    switch (format) {
        case Output_format::csv:
            return {{{grade ? "学年CSV.csv" : "類型CSV.csv", make<cohort_list_model, render_csv>},
                     {"平均CSV.csv", make<averages_model, render_csv>},
                     {"学級CSV.csv", make_class_reports<csv_class_reports>}}};
        case Output_format::text:
            return {{{grade ? "学年TXT.txt" : "類型TXT.txt", make<cohort_list_model, render_text>},
                     {"平均TXT.txt", make<averages_model, render_text>},
                     {"学級TXT.txt", make_class_reports<text_class_reports>}}};
        case Output_format::latex:
        default:
            return {{{grade ? "学年TeX.tex" : "類型TeX.tex", make<cohort_list_model, render_latex>},
                     {"平均TeX.tex", make<averages_model, render_latex>},
                     {"学級TeX.tex", make_class_reports<latex_class_reports>}}};
    }
}

Report_plan roster_plan() { return {"Kotena3.dat", make<roster_model, render_text>}; }

std::array<Report_file, 3> render_reports(const Score_store& store, Cohort_mode mode, Output_format format) {
    std::array<Report_file, 3> files;
    const std::array<Report_plan, 3> plans = report_plans(mode, format);
    for (size_t i = 0; i < plans.size(); ++i) files[i] = {plans[i].name, made_whole(plans[i], store, mode)};
    return files;
}

Report_file render_roster(const Score_store& store, Cohort_mode mode) {
    const Report_plan plan = roster_plan();
    return {plan.name, made_whole(plan, store, mode)};
}

}  // namespace kotena
