// Asking the system for memory pages ahead of their first use.
#pragma once

#include <cstddef>

namespace kotena {

// Has the system provide every page of [start, start + size) now, in one
// call, instead of on each page's first touch: for memory that is about to be
// written whole, where one fault per page costs more than the writing. Only a
// hint: where the system cannot, nothing happens.
void provide_pages(void* start, size_t size);

}  // namespace kotena
