// The papers the reports are printed on, always in landscape. Plain C++, so
// that the batch command can name a paper without loading the drawing stack.
#pragma once

#include <cstdint>

namespace kotena {

enum class Paper : uint8_t {
    b4,  // JIS B4, 257 x 364 mm: the size the reports are designed for
    a4,
    a3,
};

}  // namespace kotena
