#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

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

}  // namespace kotena
