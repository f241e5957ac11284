#include "reports/report_text.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/cp932.h"

namespace kotena {

namespace {

constexpr unsigned char first_kana = 0xA1, last_kana = 0xDF;
constexpr unsigned char voiced_mark = 0xDE, semi_voiced_mark = 0xDF;
constexpr size_t kana_count = last_kana - first_kana + 1;

// The full-width form of every half-width katakana (bytes 0xA1..0xDF), and
// of those that take a voiced or semi-voiced mark the combined form; two
// CP932 bytes each, empty where CP932 has no combined character.
struct Kana_forms {
    std::array<std::string, kana_count> plain, voiced, semi_voiced;
};

const Kana_forms& kana_forms() {
    static const Kana_forms forms = [] {
        Kana_forms f;
        const std::string full = cp932_literal(
            "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユ"
            "ヨラリルレロワン゛゜");
        for (size_t i = 0; i < kana_count; ++i) f.plain[i] = full.substr(2 * i, 2);
        // Pairs of a kana and its combined form.
        const auto combine = [&f](std::array<std::string, kana_count>& forms, const char* utf8_pairs) {
            const std::string pairs = cp932_literal(utf8_pairs);
            for (size_t p = 0; p + 4 <= pairs.size(); p += 4)
                for (size_t i = 0; i < kana_count; ++i)
                    if (f.plain[i] == pairs.substr(p, 2)) forms[i] = pairs.substr(p + 2, 2);
        };
        combine(f.voiced, "ウヴカガキギクグケゲコゴサザシジスズセゼソゾタダチヂツヅテデトドハバヒビフブヘベホボ");
        combine(f.semi_voiced, "ハパヒピフプヘペホポ");
        return f;
    }();
    return forms;
}

// How latex_text meets a byte: passes it, begins a double-byte character
// with it (of JIS X 0208, of the NEC and IBM rows, user-defined), or looks
// at it closer (a TeX special, a line feed, a half-width kana).
enum class Latex_byte : uint8_t { passed, lead, nec_ibm_lead, user_lead, looked_at };

struct Latex_bytes {
    Latex_byte of[256];
    constexpr Latex_bytes() : of() {
        for (int b = 0; b < 256; ++b) {
            const auto u = static_cast<unsigned char>(b);
            of[b] = is_cp932_lead(u) ? Latex_byte::lead : Latex_byte::passed;
        }
        // pLaTeX's fonts hold JIS X 0208 only.
        for (const int b : {0x87, 0xED, 0xEE, 0xFA, 0xFB, 0xFC}) of[b] = Latex_byte::nec_ibm_lead;
        for (int b = 0xF0; b <= 0xF9; ++b) of[b] = Latex_byte::user_lead;
        for (const char c : std::string_view("#$%&_{}~^\\\n"))
            of[static_cast<unsigned char>(c)] = Latex_byte::looked_at;
        for (int b = first_kana; b <= last_kana; ++b) of[b] = Latex_byte::looked_at;
    }
};
constexpr Latex_bytes latex_bytes{};

// A double-byte character as latex_text writes it: as it is, as \UTF of its
// code point (through the otf package), or as 〓, which stands for what no
// font can show: a code without a character, a user-defined character, and
// a lead byte without its trail byte (the byte after it is read afresh).
struct Wide_char {
    enum Form : uint8_t { kept, utf, stand_in } form;
    size_t length;        // 2, or 1 for a lone lead byte
    char16_t code_point;  // of a utf form
};

// The character whose lead byte, of kind `kind`, is stored[i].
Wide_char wide_char_at(std::string_view stored, size_t i, Latex_byte kind) {
    if (i + 1 >= stored.size() || !is_cp932_trail(static_cast<unsigned char>(stored[i + 1])))
        return {Wide_char::stand_in, 1, 0};
    switch (kind) {
        case Latex_byte::nec_ibm_lead: {
            const char16_t code_point =
                cp932_code_point(static_cast<unsigned char>(stored[i]), static_cast<unsigned char>(stored[i + 1]));
            return {code_point != 0 ? Wide_char::utf : Wide_char::stand_in, 2, code_point};
        }
        case Latex_byte::user_lead:
            return {Wide_char::stand_in, 2, 0};
        default:
            return {Wide_char::kept, 2, 0};
    }
}

bool is_wide(Latex_byte kind) {
    return kind == Latex_byte::lead || kind == Latex_byte::nec_ibm_lead || kind == Latex_byte::user_lead;
}

void put_utf(Report_stream& out, char16_t code_point) {
    char command[16];
    const int length = std::snprintf(command, sizeof command, "\\UTF{%04X}", static_cast<unsigned>(code_point));
    out.put(std::string_view(command, static_cast<size_t>(length)));
}

}  // namespace

void plain_text(Report_stream& out, std::string_view stored) { out.write_text(stored); }

void latex_text(Report_stream& out, std::string_view stored) {
    const char* s = stored.data();
    const size_t n = stored.size();
    size_t done = 0;  // bytes before this are written
    for (size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(s[i]);
        const Latex_byte kind = latex_bytes.of[b];
        if (kind == Latex_byte::passed) {
            ++i;
            continue;
        }
        if (is_wide(kind)) {
            const Wide_char c = wide_char_at(stored, i, kind);
            if (c.form != Wide_char::kept) {
                out.put(s + done, i - done);
                if (c.form == Wide_char::utf)
                    put_utf(out, c.code_point);
                else
                    out.put(SJ("〓"));
                done = i + c.length;
            }
            i += c.length;
            continue;
        }
        std::string_view form;
        size_t length = 1;
        switch (b) {
            case '#':
                form = "\\#";
                break;
            case '$':
                form = "\\$";
                break;
            case '%':
                form = "\\%";
                break;
            case '&':
                form = "\\&";
                break;
            case '_':
                form = "\\_";
                break;
            case '{':
                form = "\\{";
                break;
            case '}':
                form = "\\}";
                break;
            case '~':
                form = "\\textasciitilde{}";
                break;
            case '^':
                form = "\\textasciicircum{}";
                break;
            case '\\':
                form = "\\textbackslash{}";
                break;
            case '\n':
                form = "\r\n";
                break;
            default:
                if (b >= first_kana && b <= last_kana) {
                    const Kana_forms& kana = kana_forms();
                    const size_t k = b - first_kana;
                    form = kana.plain[k];
                    if (i + 1 < n) {
                        const auto mark = static_cast<unsigned char>(s[i + 1]);
                        const std::string* combined = mark == voiced_mark        ? &kana.voiced[k]
                                                      : mark == semi_voiced_mark ? &kana.semi_voiced[k]
                                                                                 : nullptr;
                        if (combined != nullptr && !combined->empty()) {
                            form = *combined;
                            length = 2;
                        }
                    }
                }
        }
        if (form.empty()) {
            ++i;
            continue;
        }
        out.put(s + done, i - done);
        out.put(form);
        i += length;
        done = i;
    }
    out.put(s + done, n - done);
}

bool latex_needs_otf(std::string_view stored) {
    // Double-byte characters begin where latex_text finds them: the bytes it
    // looks at closer are no lead bytes, and neither is a kana's mark.
    for (size_t i = 0; i < stored.size();) {
        const Latex_byte kind = latex_bytes.of[static_cast<unsigned char>(stored[i])];
        if (!is_wide(kind)) {
            ++i;
            continue;
        }
        const Wide_char c = wide_char_at(stored, i, kind);
        if (c.form == Wide_char::utf) return true;
        i += c.length;
    }
    return false;
}

void csv_text(Report_stream& out, std::string_view stored) {
    const char* s = stored.data();
    const size_t n = stored.size();
    size_t done = 0;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] != '"' && s[i] != '\n') continue;
        out.put(s + done, i - done);
        out.put(s[i] == '"' ? std::string_view("\"\"") : std::string_view("\r\n"));
        done = i + 1;
    }
    out.put(s + done, n - done);
}

}  // namespace kotena
