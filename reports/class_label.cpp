#include "reports/class_label.h"

#include "platform/cp932.h"

namespace kotena {

std::string class_label(int64_t class_number) {
    // The ten digits, two bytes each, converted once.
    const std::string& digits = SJ("０１２３４５６７８９");
    // The magnitude in unsigned arithmetic: negating the lowest value would overflow.
    uint64_t magnitude =
        class_number < 0 ? 0 - static_cast<uint64_t>(class_number) : static_cast<uint64_t>(class_number);
    std::string reversed;
    do {
        const size_t digit = static_cast<size_t>(magnitude % 10) * 2;
        reversed += digits[digit + 1];
        reversed += digits[digit];
        magnitude /= 10;
    } while (magnitude != 0);
    std::string label = class_number < 0 ? SJ("－") : std::string();
    label.append(reversed.rbegin(), reversed.rend());
    return label;
}

}  // namespace kotena
