// Lays out and paints pages of titled, ruled tables on any paged device: a
// PDF file, a printer, the print preview. It measures its own text, sizes
// every column to its widest cell and shrinks a table that does not fit the
// sheet, never below MIN_POINTS; a page that does not fit even then goes on
// as many sheets as it needs, so nothing is ever cut off.
#pragma once

#include <QPageLayout>

#include "print/paper.h"
#include "print/print_document.h"

class QPainter;
class QPagedPaintDevice;

namespace kotena {

// On every side of a sheet: clear of the edge that printers cannot reach.
// A little over 10 mm, in the whole points that PDF pages are laid out in.
constexpr double SHEET_MARGIN_POINTS = 29.0;
// Table text at its normal size, and the smallest it may become.
constexpr double BODY_POINTS = 10.0;
constexpr double MIN_POINTS = 6.0;

// The paper in landscape with the sheet margins.
QPageLayout sheet_layout(Paper paper);

// Paints the document on `device`, whose painter is active and stands on an
// empty page, one sheet after another, each with "n / N" at its foot (N the
// sheets of this document). Returns the number of sheets; the last one is
// left as the current page.
//
// The smallest part a table can be split into, its lead columns with one
// group and its header rows with one body row, is assumed to fit the sheet
// at MIN_POINTS; the reports' tables do on every paper offered.
int paint_document(QPainter& painter, QPagedPaintDevice& device, const Print_document& document);

}  // namespace kotena
