#include "app/pdf_module_loader.h"

#include <dlfcn.h>

#include "platform/program_modules.h"
#include "print/pdf_module.h"

namespace kotena {

namespace {

void collect(void* context, const char* name, const char* bytes, size_t size) {
    static_cast<std::vector<Report_file>*>(context)->push_back({name, std::string(bytes, size)});
}

}  // namespace

std::optional<std::vector<Report_file>> render_pdf_through_module(const Score_store& store, Cohort_mode mode,
                                                                  Paper paper, std::string& problem) {
    const std::string path = find_program_module(running_program_file(), KOTENA_PDF_MODULE);
    if (path.empty()) {
        problem = std::string("PDF を作るモジュール ") + KOTENA_PDF_MODULE + " が見つからない";
        return std::nullopt;
    }
    // Never closed: Qt cannot be unloaded from a running process.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        problem = std::string("PDF を作るモジュールを読み込めない: ") + ::dlerror();
        return std::nullopt;
    }
    const auto entry = reinterpret_cast<Kotena_pdf_entry>(::dlsym(module, KOTENA_PDF_ENTRY));
    std::vector<Report_file> files;
    if (entry == nullptr || entry(&store, sizeof store, mode, paper, collect, &files) != 0 || files.size() != 3) {
        problem = "PDF を作るモジュールがこのプログラムと合わない: " + path;
        return std::nullopt;
    }
    return files;
}

}  // namespace kotena
