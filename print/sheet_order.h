// Which sheets go to the printer, in order, for the range and the copies
// chosen in the print dialog.
#pragma once

#include <vector>

namespace kotena {

// The sheets first..last (1-based, cut to 1..count) of a document of
// `count` sheets, `copies` times: the whole run again for each copy when
// `collate`, else each sheet `copies` times over. Returned 0-based; empty
// when the range holds no sheet. A print system that makes the copies
// itself is asked for one.
std::vector<int> printed_sheets(int count, int first, int last, int copies, bool collate);

}  // namespace kotena
