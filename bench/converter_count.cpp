// Loaded with LD_PRELOAD, counts the iconv converters a process opens and
// prints the count to standard error when it ends, so a benchmark can show
// that a run opens only the converters it needs.
#include <dlfcn.h>
#include <iconv.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<int> opened{0};

void report() { std::fprintf(stderr, "iconv converters opened: %d\n", opened.load()); }

}  // namespace

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    using Open = iconv_t (*)(const char*, const char*);
    static const Open real = [] {
        std::atexit(report);
        return reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "iconv_open"));
    }();
    ++opened;
    return real(to, from);
}
