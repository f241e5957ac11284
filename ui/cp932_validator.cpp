/*
 * Checks each edit by its encoded size and trims an insertion that is too long instead of refusing
 * it whole. validate compares the new text with the last accepted one to find what was inserted,
 * then keeps as many of its leading characters as fit, so every accepting path must update
 * accepted_.
 */
#include "ui/cp932_validator.h"

#include <algorithm>

#include "ui/ui_text.h"

namespace kotena {

namespace {

qsizetype cp932_size(const QString& text) {
    return static_cast<qsizetype>(to_cp932(text).value_or(std::string()).size());
}

}  // namespace

Cp932_validator::Cp932_validator(int max_bytes, QObject* parent) : QValidator(parent), max_bytes_(max_bytes) {}

QValidator::State Cp932_validator::validate(QString& input, int& pos) const {
    const auto bytes = to_cp932(input);
    if (!bytes) {
        emit unencodable();
        return Invalid;
    }
    if (static_cast<int>(bytes->size()) <= max_bytes_) {
        accepted_ = input;
        return Acceptable;
    }
    emit too_long();
    // The inserted text ends at the cursor; around it stands what was there.
    const qsizetype cursor = std::clamp<qsizetype>(pos, 0, input.size());
    // With a limit of 5, "abcd" turned into "abXYZcd" with the cursor at 5 gives head 2, tail 2
    // and room 1: the result is "abXcd", cursor at 3.
    qsizetype head = 0;
    while (head < cursor && head < accepted_.size() && input[head] == accepted_[head]) ++head;
    qsizetype tail = 0;
    while (tail < input.size() - cursor && tail < accepted_.size() - head &&
           input[input.size() - 1 - tail] == accepted_[accepted_.size() - 1 - tail])
        ++tail;
    // Never between the halves of a surrogate pair.
    if (head > 0 && input[head - 1].isHighSurrogate()) --head;
    if (tail > 0 && input[input.size() - tail].isLowSurrogate()) --tail;

    const QString before = input.left(head);
    const QString after = input.right(tail);
    const QString inserted = input.mid(head, input.size() - head - tail);
    qsizetype room = max_bytes_ - cp932_size(before) - cp932_size(after);
    qsizetype kept = 0;
    while (kept < inserted.size()) {
        const qsizetype length = inserted[kept].isHighSurrogate() && kept + 1 < inserted.size() ? 2 : 1;
        const qsizetype size = cp932_size(inserted.mid(kept, length));
        // Stops at the first character that does not fit, even if a narrower one follows, so the
        // kept part has no gaps.
        if (size > room) break;
        room -= size;
        kept += length;
    }
    if (kept == 0) return Invalid;
    input = before + inserted.left(kept) + after;
    pos = static_cast<int>(head + kept);
    accepted_ = input;
    return Acceptable;
}

}  // namespace kotena
