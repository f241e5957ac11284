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

std::string render_averages_text(const Score_store& s, Cohort_mode m) { return whole(averages_model(s, m), render_text); }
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

std::array<Report_plan, 3> report_plans(Cohort_mode mode, Output_format format) {
    const bool grade = mode == Cohort_mode::grade;
    switch (format) {
        case Output_format::csv:
            return {{{grade ? "学年CSV.csv" : "類型CSV.csv", cohort_list_model, render_csv},
                     {"平均CSV.csv", averages_model, render_csv},
                     {"学級CSV.csv", class_reports_model, render_csv}}};
        case Output_format::text:
            return {{{grade ? "学年TXT.txt" : "類型TXT.txt", cohort_list_model, render_text},
                     {"平均TXT.txt", averages_model, render_text},
                     {"学級TXT.txt", class_reports_model, render_text}}};
        case Output_format::latex:
        default:
            return {{{grade ? "学年TeX.tex" : "類型TeX.tex", cohort_list_model, render_latex},
                     {"平均TeX.tex", averages_model, render_latex},
                     {"学級TeX.tex", class_reports_model, render_latex}}};
    }
}

Report_plan roster_plan() { return {"Kotena3.dat", roster_model, render_text}; }

std::array<Report_file, 3> render_reports(const Score_store& store, Cohort_mode mode, Output_format format) {
    std::array<Report_file, 3> files;
    const std::array<Report_plan, 3> plans = report_plans(mode, format);
    for (size_t i = 0; i < plans.size(); ++i)
        files[i] = {plans[i].name, whole(plans[i].model(store, mode), plans[i].render)};
    return files;
}

Report_file render_roster(const Score_store& store, Cohort_mode mode) {
    const Report_plan plan = roster_plan();
    return {plan.name, whole(plan.model(store, mode), plan.render)};
}

}  // namespace kotena
