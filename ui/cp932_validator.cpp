#include "ui/cp932_validator.h"

#include "ui/ui_text.h"

namespace kotena {

Cp932_validator::Cp932_validator(int max_bytes, QObject* parent) : QValidator(parent), max_bytes_(max_bytes) {}

QValidator::State Cp932_validator::validate(QString& input, int&) const {
    const auto bytes = to_cp932(input);
    if (!bytes) {
        emit unencodable();
        return Invalid;
    }
    return static_cast<int>(bytes->size()) > max_bytes_ ? Invalid : Acceptable;
}

}  // namespace kotena
