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
// equal "\" or "_" (ソ, 表). pLaTeX's fonts hold JIS X 0208 only, so a
// character of the NEC and IBM rows (lead byte 0x87, 0xED, 0xEE, 0xFA to
// 0xFC: Ⅰ, ①, ㈱, 髙, 﨑) is written as \UTF{XXXX}, its code point in
// upper-case hexadecimal, for the otf package; a code of those rows without
// a character, a user-defined character (lead byte 0xF0 to 0xF9) and a lead
// byte without a trail byte become 〓, and the byte after a lone lead byte
// is written as on its own.
void latex_text(Report_stream& out, std::string_view stored);

// Whether latex_text writes `stored` with a \UTF command: a document that
// prints it must load the otf package.
bool latex_needs_otf(std::string_view stored);

// CSV, inside a quoted cell: a double quote doubled, nothing else changed.
void csv_text(Report_stream& out, std::string_view stored);

}  // namespace kotena
