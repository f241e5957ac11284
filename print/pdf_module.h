// The entry point of the PDF module, which kotena-batch opens with dlopen only
// when PDF is asked for: its other formats load no Qt library at all. Plain
// C++ on both sides; the module and the program come from one build, and the
// versioned name and the store's size keep a stray module from being misread.
// Each side may have its own C++ library, so no exception crosses between them.
#pragma once

#include <cstddef>

#include "data/score_store.h"
#include "print/paper.h"
#include "reports/output_choice.h"

#define KOTENA_PDF_MODULE "kotena_pdf.so"
#define KOTENA_PDF_ENTRY "kotena_pdf_documents_v2"

// The documents a call renders, as bits of its `documents`.
#define KOTENA_PDF_REPORTS 1u   // the three reports
#define KOTENA_PDF_ANALYSIS 2u  // 成績分析 and 個人成績票

extern "C" {

// Receives one report: its file name (UTF-8) and its bytes.
typedef void (*Kotena_pdf_sink)(void* context, const char* name, const char* bytes, size_t size);

// Renders the PDF documents of `store` that `documents` asks for, the three
// reports and then the two of the analysis, each in the order they are
// written, and hands each to `sink`. Returns 0; -1 when `store_size` is not
// the module's sizeof(Score_store) or `documents` asks for what the module
// does not know (nothing is rendered then); -2 when rendering failed (no
// memory). The sink must not throw.
typedef int (*Kotena_pdf_entry)(const kotena::Score_store* store, size_t store_size, kotena::Cohort_mode mode,
                                kotena::Paper paper, unsigned documents, Kotena_pdf_sink sink, void* context);
}
