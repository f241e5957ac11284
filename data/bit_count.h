// Counting the set bits of a word.
#pragma once

#include <cstdint>

namespace kotena {

// Counted in place: the baseline x86-64 has no instruction for it, and the
// library's function is a call for every word.
inline int bit_count(uint64_t m) {
    m -= (m >> 1) & 0x5555555555555555;
    m = (m & 0x3333333333333333) + ((m >> 2) & 0x3333333333333333);
    m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<int>((m * 0x0101010101010101) >> 56);
}

}  // namespace kotena
