// Records of the CSV reports: fields joined by commas, one record a line.
#pragma once

#include <cstdint>
#include <string_view>

#include "reports/report_stream.h"

namespace kotena {

// One record written field by field; a comma goes before every field but the
// first. Text stands in double quotes (stored text through csv_text, so a
// quote inside is doubled); numbers stand bare, in the stream's general
// notation, and a width pads them with spaces inside their field.
class Csv_record {
public:
    explicit Csv_record(Report_stream& out) : out_(out) {}

    Csv_record& text(std::string_view s);
    Csv_record& real(double x, int width = 0);
    Csv_record& empty(int count = 1);
    // Bytes that follow the last field directly, outside its quotes.
    Csv_record& then(std::string_view bytes);
    // Starts the next field and gives the stream to write it into.
    Report_stream& field() {
        next_field();
        return out_;
    }
    // Ends the record with the line end.
    void end() {
        out_.end_line();
        started_ = false;
    }

private:
    void next_field() {
        if (started_) out_.put(',');
        started_ = true;
    }

    Report_stream& out_;
    bool started_ = false;
};

}  // namespace kotena
