#include "data/score_file_reader.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <tuple>

#if defined(__SSE2__) && !defined(KOTENA_NO_SSE2)
#include <emmintrin.h>
#endif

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
    // Only a line that may still fit is waiting, so the buffer has room after it.
    assert(begin_ <= end_ && end_ - begin_ <= raw_limit_ + 1 && raw_limit_ + 1 < buffer_.size());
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
        assert(begin_ <= end_ && end_ <= buffer_.size());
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
            stop_overlong();  // longer than any line may be, whatever ends it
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
            stop_overlong();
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

namespace {

// One bit per byte of the 64 bytes at `block`, bit j set when byte j is a
// comma. A build can turn SSE2 off (KOTENA_SSE2) to test the byte loop.
#if defined(__SSE2__) && !defined(KOTENA_NO_SSE2)
uint64_t comma_bits(const char* block) {
    const __m128i commas = _mm_set1_epi8(',');
    uint64_t bits = 0;
    for (int j = 0; j < 4; ++j) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * j));
        bits |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, commas)))} << (16 * j);
    }
    return bits;
}
#else
uint64_t comma_bits(const char* block) {
    uint64_t bits = 0;
    for (int j = 0; j < 64; ++j)
        if (block[j] == ',') bits |= uint64_t{1} << j;
    return bits;
}
#endif

// Finds the fields of a line 64 bytes at a time, with one bit per byte:
// calls found(offset, begins, ends) for each block, where `begins` marks the
// first byte of each field starting in the block and `ends` the byte right
// after each field ending in it (a comma, or the line's end). Rows are short
// and numerous, so no byte is looked at on its own.
template <typename Found>
void find_fields(std::string_view line, Found found) {
    bool in_field = false;  // the byte before the block belongs to a field
    for (size_t offset = 0; offset < line.size(); offset += 64) {
        const char* block = line.data() + offset;
        char last_block[64];
        if (line.size() - offset < 64) {
            // Past the line's end stand commas: they end its last field.
            std::memset(last_block, ',', sizeof last_block);
            std::memcpy(last_block, block, line.size() - offset);
            block = last_block;
        }
        assert(block == last_block || line.size() - offset >= 64);
        const uint64_t separators = comma_bits(block);
        const uint64_t inside = ~separators;
        const uint64_t after_inside = inside << 1 | uint64_t{in_field};
        found(offset, inside & ~after_inside, separators & after_inside);
        in_field = (inside >> 63) != 0;
    }
    if (in_field) found(line.size(), uint64_t{0}, uint64_t{1});  // a field up to a 64-byte boundary
}

}  // namespace

Fields split_fields(std::string_view line) {
    Fields fields;
    fields.line = line;
    int begins = 0, ends = 0;
    constexpr int capacity = static_cast<int>(std::tuple_size<decltype(fields.begin)>::value);
    find_fields(line, [&](size_t offset, uint64_t first_bytes, uint64_t bytes_after) {
        for (; first_bytes != 0 && begins < capacity; first_bytes &= first_bytes - 1)
            fields.begin[static_cast<size_t>(begins++)] = static_cast<uint32_t>(offset + __builtin_ctzll(first_bytes));
        for (; bytes_after != 0 && ends < capacity; bytes_after &= bytes_after - 1)
            fields.end[static_cast<size_t>(ends++)] = static_cast<uint32_t>(offset + __builtin_ctzll(bytes_after));
    });
    fields.count = std::min(begins, ends);
    return fields;
}

int count_fields(std::string_view line) {
    int count = 0;
    find_fields(line, [&](size_t, uint64_t first_bytes, uint64_t) { count += __builtin_popcountll(first_bytes); });
    return std::min(count, 256);
}

char line_kind(std::string_view line) {
    for (char c : line)
        if (c != ' ') return c;
    return '\0';
}

int32_t read_any_number(std::string_view field) {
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

bool is_plain_number(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    const size_t digits = i;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i;
    if (i == digits) return false;
    while (i < field.size() && field[i] == ' ') ++i;
    return i == field.size();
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
