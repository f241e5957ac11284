#include <cassert>
#include <memory>
#include <optional>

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
std::string made_whole(const Report_plan& plan) {
    struct Gathered : Byte_writer {
        std::string bytes;
        bool write(std::string_view piece) override {
            bytes.append(piece);
            return true;
        }
    } gathered;
    Report_stream out(gathered);
    plan.make(out);
    out.flush();
    return std::move(gathered.bytes);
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
        {make<cohort_list_model, latex_cohort_list>, make<averages_model, latex_averages>,
         make_class_reports<latex_class_reports>},
        {make<cohort_list_model, csv_cohort_list>, make<averages_model, csv_averages>,
         make_class_reports<csv_class_reports>},
        {make<cohort_list_model, text_cohort_list>, make<averages_model, text_averages>,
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
    return plan("Kotena3.dat", make<roster_model, text_roster>, store, mode);
}

std::array<std::string, 2> analysis_names(Output_format format) {
    // Only the CSV files and the sheets exist.
    assert(format == Output_format::csv || format == Output_format::pdf);
    const std::string ending = format == Output_format::csv ? "CSV.csv" : "PDF.pdf";
    return {"分析" + ending, "個票" + ending};
}

std::vector<Report_plan> analysis_plans(const Score_store& store, Cohort_mode mode) {
    // Both files are written from one model, made for the first of them.
    auto model = std::make_shared<std::optional<Analysis>>();
    const auto made = [model, &store, mode]() -> const Analysis& {
        if (!model->has_value()) model->emplace(analysis_model(store, mode));
        return **model;
    };
    const std::array<std::string, 2> names = analysis_names(Output_format::csv);
    return {{names[0], [made](Report_stream& out) { csv_analysis(made(), out); }},
            {names[1], [made](Report_stream& out) { csv_slips(made(), out); }}};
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

std::array<Report_file, 2> render_analysis(const Score_store& store, Cohort_mode mode) {
    std::array<Report_file, 2> files;
    const std::vector<Report_plan> plans = analysis_plans(store, mode);
    for (size_t i = 0; i < plans.size(); ++i) files[i] = {plans[i].name, made_whole(plans[i])};
    return files;
}

}  // namespace kotena
