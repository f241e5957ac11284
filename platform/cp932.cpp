#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/text_encoding.h"

namespace kotena {

namespace {

// Runs iconv over the whole input. On an invalid or unconvertible sequence,
// either fails or (when `replacement` is given) writes it and skips one byte.
std::optional<std::string> convert(const char* to, const char* from, std::string_view in,
                                   const char* replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    out.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    size_t used = 0;
    std::optional<std::string> result;
    for (;;) {
        char* dst = out.data() + used;
        size_t dst_left = out.size() - used;
        size_t rc = iconv(cd, src_left ? &src : nullptr, src_left ? &src_left : nullptr, &dst, &dst_left);
        used = out.size() - dst_left;
        if (rc != static_cast<size_t>(-1)) {
            if (src_left == 0) break;
            continue;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else if (replacement != nullptr) {
            out.resize(used);
            out += replacement;
            used = out.size();
            out.resize(used + src_left * 2 + 16);
            ++src;
            --src_left;
        } else {
            iconv_close(cd);
            return result;
        }
    }
    iconv_close(cd);
    out.resize(used);
    result = std::move(out);
    return result;
}

}  // namespace

bool cp932_available() {
    for (const auto& [to, from] : {std::pair{"CP932", "UTF-8"}, std::pair{"UTF-8", "CP932"}}) {
        iconv_t cd = iconv_open(to, from);
        if (cd == reinterpret_cast<iconv_t>(-1)) return false;
        iconv_close(cd);
    }
    return true;
}

std::optional<std::string> utf8_to_cp932(std::string_view utf8) { return convert("CP932", "UTF-8", utf8, nullptr); }

std::string cp932_to_utf8(std::string_view cp932) {
    if (auto converted = convert("UTF-8", "CP932", cp932, "\xEF\xBF\xBD")) return *converted;
    // No converter: what is ASCII still reads.
    std::string ascii;
    for (char c : cp932) ascii += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : "\xEF\xBF\xBD";
    return ascii;
}

std::string cp932_literal(std::string_view utf8) {
    auto converted = utf8_to_cp932(utf8);
    if (!converted) throw std::logic_error("program literal without a CP932 form");
    return *converted;
}

std::vector<std::string> cp932_literals(std::initializer_list<std::string_view> utf8) {
    std::vector<std::string> converted;
    converted.reserve(utf8.size());
    for (std::string_view literal : utf8) converted.push_back(cp932_literal(literal));
    return converted;
}

Cp932_encoder::Cp932_encoder() : cd_(iconv_open("CP932", "UTF-8")) {}

Cp932_encoder::~Cp932_encoder() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(static_cast<iconv_t>(cd_));
}

bool Cp932_encoder::encode(std::string_view utf8, size_t limit, std::string& out,
                           std::vector<Unencodable>& unencodable) {
    const std::string& stand_in = SJ("〓");
    const auto cd = static_cast<iconv_t>(cd_);
    unencodable.clear();
    // ASCII is the same in both, and most of a score file's line is ASCII
    // (numbers, commas): only the bytes from the first to the last one beyond
    // ASCII go through iconv.
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    size_t first = 0;
    while (first < utf8.size() && ascii(utf8[first])) ++first;
    size_t last = utf8.size();
    while (last > first && ascii(utf8[last - 1])) --last;
    if (first > limit) return false;
    // One byte beyond the limit is room enough to tell a longer form.
    out.resize(limit + 1);
    std::memcpy(out.data(), utf8.data(), first);
    char* src = const_cast<char*>(utf8.data()) + first;
    size_t src_left = last - first;
    char* dst = out.data() + first;
    size_t dst_left = out.size() - first;
    // Without a converter (both programs refuse to start then) only ASCII has a form.
    const bool converter = cd != reinterpret_cast<iconv_t>(-1);
    while (src_left > 0) {
        if (converter) {
            if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) return false;
        }
        // iconv stopped before a character CP932 cannot hold or before bytes
        // that are no UTF-8; which one, and how long, is decided as the file's
        // encoding was.
        const Utf8_char c = decode_utf8(std::string_view(src, src_left));
        const size_t used = out.size() - dst_left;
        if (used + stand_in.size() > limit) return false;
        unencodable.push_back({c.code_point, used});
        std::memcpy(dst, stand_in.data(), stand_in.size());
        dst += stand_in.size();
        dst_left -= stand_in.size();
        src += c.length;
        src_left -= c.length;
    }
    const size_t used = out.size() - dst_left;
    const size_t tail = utf8.size() - last;
    if (used + tail > limit) return false;
    std::memcpy(out.data() + used, utf8.data() + last, tail);
    out.resize(used + tail);
    return true;
}

}  // namespace kotena
