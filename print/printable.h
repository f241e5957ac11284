// What can be printed on any paper: a document laid out anew for each paper
// it is printed on, its sheets placed one at a time. The reports' tables are
// one kind (Page_layout); charts and slips are others. Every surface (PDF
// files, the printer, the preview, the browser) draws any of them alike.
#pragma once

#include <functional>
#include <memory>

#include "print/print_document.h"
#include "print/sheet.h"
#include "print/text_measure.h"

namespace kotena {

class Sheet_layout {
public:
    virtual ~Sheet_layout() = default;
    virtual int sheet_count() const = 0;
    // Sheet n (0-based, below sheet_count()).
    virtual Sheet sheet(int n) const = 0;
};

// Lays the document out on `box`, measuring through `measure`. The layout
// may refer to both and to the printable's own content, so all three must
// outlive it.
using Printable = std::function<std::unique_ptr<Sheet_layout>(Text_measure& measure, const Sheet_box& box)>;

// A document of titled tables, laid out by Page_layout.
Printable printable(Print_document document);

}  // namespace kotena
