#include <cassert>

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

std::string made_whole(const Report_plan& plan) {
    Report_stream out;
    plan.make(out);
    return out.take();
}

using Make = void (*)(const Score_store&, Cohort_mode, Report_stream&);

Report_plan plan(std::string name, Make make, const Score_store& store, Cohort_mode mode) {
    return {std::move(name), [make, &store, mode](Report_stream& out) { make(store, mode, out); }};
}

}  // namespace

std::array<std::string, 3> report_names(Cohort_mode mode, Output_format format) {
    static const char* const endings[] = {"TeX.tex", "CSV.csv", "TXT.txt", "PDF.pdf"};
    const std::string ending = endings[static_cast<size_t>(format)];
    return {(mode == Cohort_mode::grade ? "学年" : "類型") + ending, "平均" + ending, "学級" + ending};
}

std::vector<Report_plan> report_plans(const Score_store& store, Cohort_mode mode, Output_format format) {
    // Cohort list, averages report, class reports of each format.
    static const Make makes[][3] = {
        {make<cohort_list_model, render_latex>, make<averages_model, render_latex>,
         make_class_reports<latex_class_reports>},
        {make<cohort_list_model, render_csv>, make<averages_model, render_csv>, make_class_reports<csv_class_reports>},
        {make<cohort_list_model, render_text>, make<averages_model, render_text>,
         make_class_reports<text_class_reports>},
    };
    // PDF is drawn by print/, which has plans of its own.
    assert(format != Output_format::pdf);
    const size_t f = static_cast<size_t>(format);
    const std::array<std::string, 3> names = report_names(mode, format);
    std::vector<Report_plan> plans;
    for (size_t i = 0; i < 3; ++i) plans.push_back(plan(names[i], makes[f][i], store, mode));
    return plans;
}

Report_plan roster_plan(const Score_store& store, Cohort_mode mode) {
    return plan("Kotena3.dat", make<roster_model, render_text>, store, mode);
}

std::array<Report_file, 3> render_reports(const Score_store& store, Cohort_mode mode, Output_format format) {
    std::array<Report_file, 3> files;
    const std::vector<Report_plan> plans = report_plans(store, mode, format);
    for (size_t i = 0; i < plans.size(); ++i) files[i] = {plans[i].name, made_whole(plans[i])};
    return files;
}

Report_file render_roster(const Score_store& store, Cohort_mode mode) {
    const Report_plan plan = roster_plan(store, mode);
    return {plan.name, made_whole(plan)};
}

}  // namespace kotena
