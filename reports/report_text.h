// How stored text (names, subject names, the exam name, the grade label)
// reaches a report: one function per format. Program literals never need
// them: they hold none of the characters these functions change.
//
// In every format a line feed in stored text is written as CR LF, like
// every line end of a report.
#pragma once

#include <string_view>

#include "reports/report_stream.h"

namespace kotena {

// Fixed-width text: the stored bytes as they are.
void plain_text(Report_stream& out, std::string_view stored);

// LaTeX: the characters TeX reads as commands (# $ % & _ { } ~ ^ \) in their
// LaTeX forms, and half-width katakana, which pLaTeX cannot read in Shift-JIS,
// as full-width katakana; a following voiced or semi-voiced mark combines
// with its kana where CP932 has the combined character (ｶﾞ -> ガ). The two
// bytes of a double-byte character are never looked into: a trail byte may
// equal "\" or "_" (ソ, 表). A lone lead byte is kept as it is.
void latex_text(Report_stream& out, std::string_view stored);

// CSV, inside a quoted cell: a double quote doubled, nothing else changed.
void csv_text(Report_stream& out, std::string_view stored);

}  // namespace kotena
