/*
 * Writes the fields of a CSV record to the stream and returns the record for chaining; next_field
 * puts the commas, and only then() adds bytes without starting a field.
 */
#include "reports/csv_record.h"

#include "reports/report_text.h"

namespace kotena {

Csv_record& Csv_record::text(std::string_view s) {
    next_field();
    out_.put('"');
    csv_text(out_, s);
    out_.put('"');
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

Csv_record& Csv_record::then(std::string_view bytes) {
    out_.put(bytes);
    return *this;
}

}  // namespace kotena
