/*
 * Locates a module file by its place relative to the running program's own file, independent of
 * the current directory. An empty string stands for failure throughout, and find_program_module
 * accepts an empty program path, so the two lookups can be chained without a check.
 */
#include "platform/program_modules.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/file_ops.h"

#ifndef KOTENA_MODULE_FOLDER
#error "KOTENA_MODULE_FOLDER names the module folder relative to the programs' folder"
#endif

namespace kotena {

namespace {

bool is_file(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

const char* installed_module_folder() { return KOTENA_MODULE_FOLDER; }

std::string running_program_file() {
    std::vector<char> buffer(256);
    for (;;) {
        // readlink adds no terminating zero, so the string is built from the returned length.
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // A name that fills the buffer may have been cut.
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string find_program_module(const std::string& program_file, const std::string& name) {
    if (program_file.empty() || name.empty()) return {};
    const std::string programs = folder_of(program_file);
    // The module folder is searched first, so a module there wins over one of the same name beside
    // the program.
    for (const std::string& folder : {join_path(programs, installed_module_folder()), programs}) {
        const std::string candidate = join_path(folder, name);
        if (is_file(candidate)) return candidate;
    }
    return {};
}

}  // namespace kotena
