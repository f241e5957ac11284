// A PDF module of the first interface, whose entry drew the three reports
// without being told which documents: a program of today must refuse it
// rather than call it with arguments it does not take.
#include <cstddef>

extern "C" __attribute__((visibility("default"))) int kotena_pdf_reports_v1(
    const void*, size_t, int, int, void (*)(void*, const char*, const char*, size_t), void*) {
    return 0;
}
