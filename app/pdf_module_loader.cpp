/*
 * Loads the PDF module at run time, has it draw the documents asked for and turns them into report
 * plans. The module hands over each finished file through the collect callback, which copies it
 * into a Collected on the caller's stack. Only a complete set becomes plans; otherwise the caller
 * gets nothing and a reason in `problem`.
 */
#include "app/pdf_module_loader.h"

#include <dlfcn.h>

#include "platform/program_modules.h"
#include "print/pdf_module.h"

namespace kotena {

namespace {

// Reaches collect through the untyped context pointer. `lost` stands in for an exception, which
// may not cross the module.
struct Collected {
    std::vector<Report_file> files;
    bool lost = false;
};

// Called from the module's frames: nothing may be thrown through them, as the
// module has its own C++ library.
void collect(void* context, const char* name, const char* bytes, size_t size) noexcept {
    auto& collected = *static_cast<Collected*>(context);
    try {
        // The bytes are copied by size, since a PDF can contain NULs and the module's buffer need
        // not outlive the call.
        collected.files.push_back({name, std::string(bytes, size)});
    } catch (...) {
        collected.lost = true;
    }
}

}  // namespace

std::optional<std::vector<Report_plan>> pdf_plans_through_module(const Score_store& store, Cohort_mode mode,
                                                                 Paper paper, Pdf_documents documents,
                                                                 std::string& problem) {
    const std::string path = find_program_module(running_program_file(), KOTENA_PDF_MODULE);
    if (path.empty()) {
        problem = std::string("PDF を作るモジュール ") + KOTENA_PDF_MODULE + " が見つからない";
        return std::nullopt;
    }
    // Never closed: Qt cannot be unloaded from a running process.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the symbols at load time, so a missing one ends here with dlerror's text
    // and not in the middle of drawing.
    if (module == nullptr) {
        problem = std::string("PDF を作るモジュールを読み込めない: ") + ::dlerror();
        return std::nullopt;
    }
    const auto entry = reinterpret_cast<Kotena_pdf_entry>(::dlsym(module, KOTENA_PDF_ENTRY));
    const unsigned asked =
        (documents.reports ? KOTENA_PDF_REPORTS : 0u) | (documents.analysis ? KOTENA_PDF_ANALYSIS : 0u);
    // Three files for the reports and two for the analysis, so 5 when both are asked for.
    const size_t expected = (documents.reports ? 3u : 0u) + (documents.analysis ? 2u : 0u);
    Collected collected;
    // sizeof on the reference gives the size of the whole Score_store, not of a pointer. A missing
    // entry point becomes -1 and is reported below as a module that does not match.
    const int outcome = entry != nullptr ? entry(&store, sizeof store, mode, paper, asked, collect, &collected) : -1;
    // Tested before the count: a lost file also leaves the count short, and would then be blamed
    // on a mismatched module.
    if (outcome == -2 || collected.lost) {
        problem = "PDF を作るメモリが足りない";
        return std::nullopt;
    }
    if (outcome != 0 || collected.files.size() != expected) {
        problem = "PDF を作るモジュールがこのプログラムと合わない: " + path;
        return std::nullopt;
    }
    // Each plan owns its document, moved into the lambda, so the plans stay valid after
    // `collected` is gone.
    std::vector<Report_plan> plans;
    for (Report_file& file : collected.files)
        plans.push_back({file.name, [bytes = std::move(file.bytes)](Report_stream& out) { out.put(bytes); }});
    return plans;
}

}  // namespace kotena
