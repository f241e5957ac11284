#include "reports/renderers.h"
#include "reports/reports.h"

namespace kotena {

std::string render_averages_text(const Score_store& s, Cohort_mode m) { return render_text(averages_model(s, m)); }
std::string render_averages_latex(const Score_store& s, Cohort_mode m) { return render_latex(averages_model(s, m)); }
std::string render_averages_csv(const Score_store& s, Cohort_mode m) { return render_csv(averages_model(s, m)); }

std::string render_cohort_list_text(const Score_store& s, Cohort_mode m) {
    return render_text(cohort_list_model(s, m));
}
std::string render_cohort_list_latex(const Score_store& s, Cohort_mode m) {
    return render_latex(cohort_list_model(s, m));
}
std::string render_cohort_list_csv(const Score_store& s, Cohort_mode m) { return render_csv(cohort_list_model(s, m)); }

std::string render_class_reports_text(const Score_store& s, Cohort_mode m) {
    return render_text(class_reports_model(s, m));
}
std::string render_class_reports_latex(const Score_store& s, Cohort_mode m) {
    return render_latex(class_reports_model(s, m));
}
std::string render_class_reports_csv(const Score_store& s, Cohort_mode m) {
    return render_csv(class_reports_model(s, m));
}

std::string render_roster_text(const Score_store& s, Cohort_mode m) { return render_text(roster_model(s, m)); }

std::array<Report_file, 3> render_reports(const Score_store& store, Cohort_mode mode, Output_format format) {
    const bool grade = mode == Cohort_mode::grade;
    switch (format) {
        case Output_format::csv:
            return {{{grade ? "学年CSV.csv" : "類型CSV.csv", render_cohort_list_csv(store, mode)},
                     {"平均CSV.csv", render_averages_csv(store, mode)},
                     {"学級CSV.csv", render_class_reports_csv(store, mode)}}};
        case Output_format::text:
            return {{{grade ? "学年TXT.txt" : "類型TXT.txt", render_cohort_list_text(store, mode)},
                     {"平均TXT.txt", render_averages_text(store, mode)},
                     {"学級TXT.txt", render_class_reports_text(store, mode)}}};
        case Output_format::latex:
        default:
            return {{{grade ? "学年TeX.tex" : "類型TeX.tex", render_cohort_list_latex(store, mode)},
                     {"平均TeX.tex", render_averages_latex(store, mode)},
                     {"学級TeX.tex", render_class_reports_latex(store, mode)}}};
    }
}

Report_file render_roster(const Score_store& store, Cohort_mode mode) {
    return {"Kotena3.dat", render_roster_text(store, mode)};
}

}  // namespace kotena
