#include "reports/csv_record.h"

namespace kotena {

std::string csv_quoted(std::string_view text) {
    std::string cell;
    cell.reserve(text.size() + 2);
    cell += '"';
    cell += text;
    cell += '"';
    return cell;
}

void Csv_record::next_field() {
    if (started_) out_.write_text(",");
    started_ = true;
}

Csv_record& Csv_record::text(std::string_view s) {
    next_field();
    out_.write_text(csv_quoted(s));
    return *this;
}

Csv_record& Csv_record::integer(int32_t n, int width) {
    next_field();
    out_.set_width(width);
    out_.write_int(n);
    return *this;
}

Csv_record& Csv_record::real(double x, int width) {
    next_field();
    out_.set_width(width);
    out_.write_real(x);
    return *this;
}

Csv_record& Csv_record::empty(int count) {
    for (int i = 0; i < count; ++i) next_field();
    return *this;
}

Csv_record& Csv_record::bare(std::string_view bytes) {
    next_field();
    out_.write_text(bytes);
    return *this;
}

Csv_record& Csv_record::then(std::string_view bytes) {
    out_.write_text(bytes);
    return *this;
}

void Csv_record::end() {
    out_.end_line();
    started_ = false;
}

}  // namespace kotena
