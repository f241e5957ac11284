#include "reports/report_text.h"

#include <array>
#include <string>

#include "platform/cp932.h"

namespace kotena {

namespace {

bool is_trail_byte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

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

// How latex_text meets a byte: passes it, passes it with the trail byte that
// follows, or looks at it closer (a TeX special, a line feed, a half-width kana).
enum class Latex_byte : uint8_t { passed, lead, looked_at };

struct Latex_bytes {
    Latex_byte of[256];
    constexpr Latex_bytes() : of() {
        for (int b = 0; b < 256; ++b) {
            const auto u = static_cast<unsigned char>(b);
            of[b] = is_cp932_lead(u) ? Latex_byte::lead : Latex_byte::passed;
        }
        for (const char c : std::string_view("#$%&_{}~^\\\n"))
            of[static_cast<unsigned char>(c)] = Latex_byte::looked_at;
        for (int b = first_kana; b <= last_kana; ++b) of[b] = Latex_byte::looked_at;
    }
};
constexpr Latex_bytes latex_bytes{};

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
        if (kind == Latex_byte::lead) {
            i += i + 1 < n && is_trail_byte(static_cast<unsigned char>(s[i + 1])) ? 2 : 1;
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
