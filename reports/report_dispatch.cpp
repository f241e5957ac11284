#include "reports/renderers.h"
#include "reports/reports.h"

namespace kotena {

namespace {

template <Report (*model)(const Score_store&, Cohort_mode), void (*render)(const Report&, Report_stream&)>
void make(const Score_store& store, Cohort_mode mode, Report_stream& out) {
    render(model(store, mode), out);
}

// Every class's tally, then every class's sheet, their model made a table at
// a time, so that no more than one class's table stands in memory.
template <const Class_reports_form& form>
void make_class_reports(const Score_store& store, Cohort_mode mode, Report_stream& out) {
    if (form.begin != nullptr) form.begin(report_head(Report_kind::class_reports, store, mode), out);
    for (const Table_kind kind : {Table_kind::tally, Table_kind::sheet}) {
        if (kind == Table_kind::sheet && form.after_tallies != nullptr) form.after_tallies(out);
        class_report_tables(store, mode, kind, [&](const Report& part) {
            const Table& table = part.tables.front();
            for (const Page& page : part.pages_of(table)) form.page(out, part, table, page);
        });
    }
    if (form.end != nullptr) form.end(out);
}

// A report made as for a file, a chunk at a time, the chunks gathered in
// memory: the stream's buffer stays one chunk, instead of growing (and being
// made ready) to the size of the whole report.
std::string made_whole(const Report_plan& plan, const Score_store& store, Cohort_mode mode) {
    struct Gathered : Byte_writer {
        std::string bytes;
        bool write(std::string_view piece) override {
            bytes.append(piece);
            return true;
        }
    } gathered;
    Report_stream out(gathered);
    plan.make(store, mode, out);
    out.flush();
    return std::move(gathered.bytes);
}

}  // namespace

std::array<Report_plan, 3> report_plans(Cohort_mode mode, Output_format format) {
    const bool grade = mode == Cohort_mode::grade;
    switch (format) {
        case Output_format::csv:
            return {{{grade ? "学年CSV.csv" : "類型CSV.csv", make<cohort_list_model, csv_cohort_list>},
                     {"平均CSV.csv", make<averages_model, csv_averages>},
                     {"学級CSV.csv", make_class_reports<csv_class_reports>}}};
        case Output_format::text:
            return {{{grade ? "学年TXT.txt" : "類型TXT.txt", make<cohort_list_model, text_cohort_list>},
                     {"平均TXT.txt", make<averages_model, text_averages>},
                     {"学級TXT.txt", make_class_reports<text_class_reports>}}};
        case Output_format::latex:
        default:
            return {{{grade ? "学年TeX.tex" : "類型TeX.tex", make<cohort_list_model, latex_cohort_list>},
                     {"平均TeX.tex", make<averages_model, latex_averages>},
                     {"学級TeX.tex", make_class_reports<latex_class_reports>}}};
    }
}

Report_plan roster_plan() { return {"Kotena3.dat", make<roster_model, text_roster>}; }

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
