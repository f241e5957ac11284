#include "data/score_file_reader.h"

#include <cstring>
#include <limits>

namespace kotena {

Line_reader::Line_reader(const std::string& path, Text_encoding encoding) : file_(std::fopen(path.c_str(), "rb")) {
    if (file_ == nullptr || encoding == Text_encoding::shift_jis) return;
    encoder_ = std::make_unique<Cp932_encoder>();
    // No UTF-8 character is more than three times as long as its CP932 form
    // or stand-in, so a longer line cannot fit once converted.
    raw_limit_ = 3 * MAX_LINE_BYTES;
    fill();
    if (std::string_view(buffer_.data(), end_).substr(0, UTF8_BOM.size()) == UTF8_BOM) begin_ = UTF8_BOM.size();
}

Line_reader::~Line_reader() {
    if (file_ != nullptr) std::fclose(file_);
}

void Line_reader::fill() {
    if (eof_) return;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    const size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    end_ += got;
    if (got == 0) {
        eof_ = true;
        // A read error ends the reading as if the file ended before this line.
        if (std::ferror(file_)) stopped_ = true;
    }
}

bool Line_reader::next(std::string_view& line) {
    if (file_ == nullptr || stopped_) return false;
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const size_t available = end_ - begin_;
        const void* lf = std::memchr(start, '\n', available);
        size_t length = 0;
        size_t consumed = 0;
        if (lf != nullptr) {
            length = static_cast<size_t>(static_cast<const char*>(lf) - start);
            consumed = length + 1;
            if (length > 0 && start[length - 1] == '\r') --length;
        } else if (available > raw_limit_ + 1) {
            stopped_ = true;  // longer than any line may be, whatever ends it
            return false;
        } else if (!eof_) {
            // Filling moves the unread bytes to the front: look again from there.
            fill();
            continue;
        } else if (stopped_ || available == 0) {
            stopped_ = true;
            return false;
        } else {
            length = available;  // last line without a line end
            consumed = available;
        }
        std::string_view text(start, length);
        begin_ += consumed;
        if (length > raw_limit_ ||
            (encoder_ != nullptr && !encoder_->encode(text, MAX_LINE_BYTES, converted_, unencodable_))) {
            stopped_ = true;
            return false;
        }
        if (encoder_ != nullptr) text = converted_;
        const void* nul = std::memchr(text.data(), '\0', text.size());
        if (nul != nullptr) {
            text = text.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
            // What stands after the NUL is not part of the line.
            while (!unencodable_.empty() && unencodable_.back().offset >= text.size()) unencodable_.pop_back();
        }
        line = text;
        return true;
    }
}

Fields split_fields(std::string_view line) {
    Fields fields;
    size_t i = 0;
    while (i < line.size() && fields.count < static_cast<int>(fields.items.size())) {
        while (i < line.size() && line[i] == ',') ++i;
        if (i >= line.size()) break;
        const size_t start = i;
        while (i < line.size() && line[i] != ',') ++i;
        fields.items[static_cast<size_t>(fields.count++)] = line.substr(start, i - start);
    }
    return fields;
}

char line_kind(std::string_view line) {
    for (char c : line)
        if (c != ' ') return c;
    return '\0';
}

int32_t read_number(std::string_view field) {
    size_t i = 0;
    auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < field.size() && is_space(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    int64_t value = 0;
    constexpr int64_t cap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') {
        value = value * 10 + (field[i] - '0');
        if (value > cap) value = cap;  // keeps the sum small; clamped below
        ++i;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int identify_score_file(const std::string& path) {
    Line_reader reader(path, detect_text_encoding(path));
    if (!reader.is_open()) return -1;
    std::string candidate;
    std::string_view line;
    while (reader.next(line)) {
        if (line_kind(line) != 'F') continue;
        const Fields fields = split_fields(line);
        if (fields.count > 1) candidate.assign(fields[1]);
    }
    if (candidate.size() != 6) return -1;
    for (char& c : candidate)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return candidate == "KOTENA" ? 1 : -1;
}

}  // namespace kotena
