// Lays out pages of titled, ruled tables on sheets of paper, in points: every
// run of text with its font, size and place, and every rule. It sizes every
// column to its widest cell and sets a table's text as large as the sheet
// allows, from MIN_POINTS to MAX_POINTS; a page that does not fit even at
// the least size goes on as many sheets as it needs, so nothing is ever cut
// off. It draws nothing: a surface (a QPainter on the desktop, SVG in the
// browser) draws the sheets it gives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "print/print_document.h"
#include "print/printable.h"
#include "print/sheet.h"
#include "print/text_measure.h"

namespace kotena {

// Table text at its largest, which a table that fits with room to spare
// grows to unless it fills the sheet's width or height first (bigger paper,
// bigger print), and the smallest it may become.
constexpr double MAX_POINTS = 14.0;
constexpr double MIN_POINTS = 6.0;

class Page_layout : public Sheet_layout {
public:
    // Lays out the sheets of `document` on `box`, measuring through
    // `measure`; both must outlive the layout. The sheets themselves are
    // placed when asked for, one at a time.
    //
    // The smallest part a table can be split into, its lead columns with one
    // group and its header rows with one body row, is assumed to fit the
    // sheet at MIN_POINTS; the reports' tables do on every paper offered.
    Page_layout(const Print_document& document, Text_measure& measure, const Sheet_box& box);
    ~Page_layout();
    Page_layout(Page_layout&&) noexcept;
    Page_layout& operator=(Page_layout&&) noexcept;

    int sheet_count() const override;
    // With "n+1 / N" at its foot.
    Sheet sheet(int n) const override;

private:
    class Sheets;
    std::unique_ptr<Sheets> sheets_;
};

}  // namespace kotena
