#include "reports/reports.h"
#include "reports/writers.h"

namespace kotena {

std::array<Report_file, 3> render_reports(const Score_store& store, Cohort_mode mode, Output_format format) {
    const bool grade = mode == Cohort_mode::grade;
    switch (format) {
        case Output_format::csv:
            return {{{grade ? "学年CSV.csv" : "類型CSV.csv", write_cohort_list_csv(store, mode)},
                     {"平均CSV.csv", write_averages_csv(store, mode)},
                     {"学級CSV.csv", write_class_reports_csv(store, mode)}}};
        case Output_format::text:
            return {{{grade ? "学年TXT.txt" : "類型TXT.txt", write_cohort_list_text(store, mode)},
                     {"平均TXT.txt", write_averages_text(store, mode)},
                     {"学級TXT.txt", write_class_reports_text(store, mode)}}};
        case Output_format::latex:
        default:
            return {{{grade ? "学年TeX.tex" : "類型TeX.tex", write_cohort_list_latex(store, mode)},
                     {"平均TeX.tex", write_averages_latex(store, mode)},
                     {"学級TeX.tex", write_class_reports_latex(store, mode)}}};
    }
}

Report_file render_roster(const Score_store& store, Cohort_mode mode) { return {"Kotena3.dat", write_roster(store, mode)}; }

}  // namespace kotena
