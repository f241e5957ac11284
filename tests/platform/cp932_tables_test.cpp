// The program's own CP932 tables against the converter they were made from:
// glibc's iconv "CP932", for every code in both directions.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/text_encoding.h"
#include "test_support.h"

namespace kotena {
namespace {

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The whole of `in` converted, or nothing when iconv refuses a sequence.
    // With `replacement`, a refused byte is written as it instead and the
    // next byte is read afresh, as CP932 text is read for the screen.
    std::optional<std::string> convert(std::string_view in, const char* replacement = nullptr) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char* src = const_cast<char*>(in.data());
        size_t src_left = in.size();
        while (src_left > 0) {
            char buffer[64];
            char* dst = buffer;
            size_t dst_left = sizeof buffer;
            const size_t rc = iconv(cd_, &src, &src_left, &dst, &dst_left);
            const int error = errno;
            out.append(buffer, dst);
            if (rc != static_cast<size_t>(-1) || error == E2BIG) continue;
            if (replacement == nullptr) return std::nullopt;
            out += replacement;
            ++src;
            --src_left;
        }
        return out;
    }

private:
    iconv_t cd_;
};

std::string utf8_of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::string hex(std::string_view bytes) {
    std::string s;
    for (unsigned char b : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%s%02X", s.empty() ? "" : " ", b);
        s += two;
    }
    return s;
}

// Collects what differs, and says the first few of them.
class Differences {
public:
    void add(const std::string& what) {
        if (++count_ <= 20) list_ += what + "\n";
    }
    ::testing::AssertionResult none() const {
        if (count_ == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << count_ << " differ, the first of them:\n" << list_;
    }

private:
    size_t count_ = 0;
    std::string list_;
};

void compare_reading(Iconv& iconv_reader, const std::string& cp932, Differences& differences) {
    const std::string ours = cp932_to_utf8(cp932);
    const std::string theirs = *iconv_reader.convert(cp932, "\xEF\xBF\xBD");
    if (ours != theirs) differences.add(hex(cp932) + ": " + hex(ours) + " against iconv's " + hex(theirs));
}

TEST(cp932_tables_test, every_byte_and_pair_of_bytes_reads_as_iconv_reads_it) {
    Iconv reader("UTF-8", "CP932");
    ASSERT_TRUE(reader.ok());
    Differences differences;
    for (int first = 0; first < 0x100; ++first) {
        compare_reading(reader, std::string(1, static_cast<char>(first)), differences);
        for (int second = 0; second < 0x100; ++second)
            compare_reading(reader, {static_cast<char>(first), static_cast<char>(second)}, differences);
    }
    EXPECT_TRUE(differences.none());
}

// Where a byte begins no character, reading goes on from the next byte: runs
// of lead bytes, trail bytes and ASCII check that it goes on as iconv's does.
TEST(cp932_tables_test, broken_text_reads_as_iconv_reads_it) {
    Iconv reader("UTF-8", "CP932");
    ASSERT_TRUE(reader.ok());
    const std::string bytes = std::string("\x81\x82\x87\x88\x9F\xE0\xEA\xED\xEE\xF0\xFA\xFC\xFD\xFF\x80\xA0\xA1\xDF") +
                              "\x40\x5C\x7E\x7F\x0A" + std::string(1, '\0');
    std::mt19937 random(932);
    std::uniform_int_distribution<size_t> pick(0, bytes.size() - 1);
    std::uniform_int_distribution<int> length(1, 12);
    Differences differences;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += bytes[pick(random)];
        compare_reading(reader, text, differences);
    }
    EXPECT_TRUE(differences.none());
}

TEST(cp932_tables_test, every_code_point_is_written_as_iconv_writes_it) {
    Iconv writer("CP932", "UTF-8");
    ASSERT_TRUE(writer.ok());
    std::vector<char32_t> code_points;
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF) code_points.push_back(c);
    // Beyond: a spread over every plane, and the whole of the language tags,
    // which iconv writes as nothing.
    for (char32_t c = 0x10000; c <= 0x10FFFF; c += 0x3FF) code_points.push_back(c);
    for (char32_t c = 0xDFFF0; c <= 0xE008F; ++c) code_points.push_back(c);
    code_points.push_back(0x10FFFF);
    const std::string stand_in = test::sj("〓");
    Cp932_encoder encoder;
    std::string line;
    std::vector<Unencodable> unencodable;
    Differences differences;
    for (char32_t c : code_points) {
        const std::string utf8 = utf8_of(c);
        const std::optional<std::string> theirs = writer.convert(utf8);
        const std::optional<std::string> ours = utf8_to_cp932(utf8);
        if (ours != theirs)
            differences.add(code_point_label(c) + ": " + (ours ? hex(*ours) : "none") + " against iconv's " +
                            (theirs ? hex(*theirs) : "none"));
        // A score file's line puts a stand-in where iconv would stop.
        ASSERT_TRUE(encoder.encode("a" + utf8 + "b", 499, line, unencodable));
        const bool encoded = theirs ? line == "a" + *theirs + "b" && unencodable.empty()
                                    : line == "a" + stand_in + "b" && unencodable.size() == 1 &&
                                          unencodable[0].code_point == c && unencodable[0].offset == 1;
        if (!encoded) differences.add(code_point_label(c) + " in a line: " + hex(line));
    }
    EXPECT_TRUE(differences.none());
}

TEST(cp932_tables_test, text_that_is_no_utf8_is_refused_like_iconv_refuses_it) {
    Iconv writer("CP932", "UTF-8");
    ASSERT_TRUE(writer.ok());
    const char* cases[] = {
        "\x80",              // a continuation byte alone
        "\xC0\x80",          // NUL written long
        "\xC1\xBF",          // ASCII written long
        "\xE0\x80\xAF",      // '/' written long
        "\xE3\x81",          // cut short
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xF8\x88\x80\x80\x80",
        "\xFE",
        "\xFF",
        "\xE3\x81\x82\xE3",  // あ, then a cut character
    };
    for (const char* utf8 : cases) {
        EXPECT_EQ(utf8_to_cp932(utf8), writer.convert(utf8)) << hex(utf8);
        EXPECT_EQ(utf8_to_cp932(utf8), std::nullopt) << hex(utf8);
    }
}

}  // namespace
}  // namespace kotena
