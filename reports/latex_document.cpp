/*
 * Writes the fixed opening and closing lines of a LaTeX report around a body that the caller
 * writes between the two calls. Only the margins, the text width and the length of the percent
 * rule vary, and they come from one lookup by document kind.
 */
#include "reports/latex_document.h"

namespace kotena {

namespace {

struct Page_geometry {
    const char* side_margin;
    const char* text_width;
    int percent_signs;
};

Page_geometry geometry_of(Latex_document document) {
    switch (document) {
        case Latex_document::cohort_list:
            return {"-1.5cm", "36cm", 55};
        case Latex_document::class_reports:
            return {"-0.5cm", "34cm", 67};
        case Latex_document::averages:
        default:
            return {"-0.5cm", "34cm", 56};
    }
}

void line(Report_stream& out, const char* text) {
    out.write_text(text);
    out.end_line();
}

}  // namespace

void write_latex_preamble(Report_stream& out, Latex_document document, bool otf) {
    const Page_geometry geometry = geometry_of(document);
    line(out, "\\documentclass[b4paper,landscape]{jarticle}");
    if (otf) line(out, "\\usepackage{otf}");
    out.end_line();
    line(out, "\\parindent=0pt");
    line(out, "%%%% \\pagestyle{empty}");
    line(out, "\\topmargin=-2.5cm");
    line(out, "\\headheight=0pt");
    line(out, "\\footskip=-2cm");
    out.write_text("\\evensidemargin=");
    line(out, geometry.side_margin);
    out.write_text("\\oddsidemargin=");
    line(out, geometry.side_margin);
    out.write_text("\\textwidth=");
    line(out, geometry.text_width);
    line(out, "\\textheight=26cm");
    // TeX reads a line of percent signs as a comment, so the rule only divides the source.
    out.write_text(std::string(static_cast<size_t>(geometry.percent_signs), '%'));
    out.end_line();
    line(out, "\\begin{document}");
    out.end_line();
}

void write_latex_closing(Report_stream& out) {
    line(out, "\\end{document}");
    out.end_line();
}

}  // namespace kotena
