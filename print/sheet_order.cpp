/*
 * Turns a print range and a number of copies into the list of sheet indexes to print.
 */
#include "print/sheet_order.h"

#include <algorithm>

namespace kotena {

std::vector<int> printed_sheets(int count, int first, int last, int copies, bool collate) {
    first = std::max(first, 1);
    last = std::min(last, count);
    copies = std::max(copies, 1);
    std::vector<int> sheets;
    if (first > last) return sheets;
    // One of the two is always 1: two copies of sheets 1..2 give 0 1 0 1 collated, else 0 0 1 1.
    const int runs = collate ? copies : 1, repeats = collate ? 1 : copies;
    for (int run = 0; run < runs; ++run)
        for (int n = first; n <= last; ++n)
            for (int repeat = 0; repeat < repeats; ++repeat) sheets.push_back(n - 1);
    return sheets;
}

}  // namespace kotena
