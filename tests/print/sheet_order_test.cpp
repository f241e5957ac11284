/*
 * Checks, case by case, the sequence of sheets that a sheet count, a page range, a number of
 * copies and collation give.
 */
#include "print/sheet_order.h"

#include <gtest/gtest.h>

namespace kotena {
namespace {

TEST(sheet_order_test, the_range_and_the_copies_chosen_give_the_sheets_in_print_order) {
    struct Case {
        const char* what;
        int count, first, last, copies;
        bool collate;
        std::vector<int> sheets;  // 0-based
    };
    // first and last count from 1, both included, while sheets counts from 0: 2 to 4 gives 1, 2,
    // 3. Collated copies repeat the whole range, uncollated ones each sheet in turn.
    const Case cases[] = {
        {"every sheet", 3, 1, 3, 1, true, {0, 1, 2}},
        {"one sheet", 59, 10, 10, 1, true, {9}},
        {"a range", 6, 2, 4, 1, false, {1, 2, 3}},
        {"copies collated", 3, 2, 3, 2, true, {1, 2, 1, 2}},
        {"copies not collated", 3, 2, 3, 2, false, {1, 1, 2, 2}},
        {"a range past the last sheet is cut", 3, 2, 9, 1, true, {1, 2}},
        {"a range before the first sheet is cut", 3, 0, 1, 1, true, {0}},
        {"a range beyond the sheets holds none", 3, 4, 5, 1, true, {}},
        {"a range backwards holds none", 3, 3, 2, 1, true, {}},
        {"no copies is one", 2, 1, 2, 0, true, {0, 1}},
        {"no sheets", 0, 1, 1, 1, true, {}},
    };
    for (const Case& c : cases) {
        // The cases share one assertion, so the trace tells which failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(printed_sheets(c.count, c.first, c.last, c.copies, c.collate), c.sheets);
    }
}

}  // namespace
}  // namespace kotena
