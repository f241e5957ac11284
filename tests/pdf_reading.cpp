#include "pdf_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>

namespace kotena::test {

namespace {

std::string quoted(const std::string& path) {
    std::string out = "'";
    for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command;
    return out;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        static const std::pair<const char*, char> entities[] = {{"&amp;", '&'},  {"&lt;", '<'},    {"&gt;", '>'},
                                                                {"&quot;", '"'}, {"&apos;", '\''}, {"&#39;", '\''}};
        bool known = false;
        for (const auto& [entity, c] : entities)
            if (s.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                out += c;
                i += std::char_traits<char>::length(entity) - 1;
                known = true;
                break;
            }
        if (!known) out += '&';
    }
    return out;
}

}  // namespace

std::vector<Pdf_page_size> pdf_page_sizes(const std::string& path) {
    const std::string info = run("pdfinfo " + quoted(path));
    std::smatch match;
    if (!std::regex_search(info, match, std::regex("Pages: +([0-9]+)"))) return {};
    const std::string pages = match[1];
    const std::string sizes = run("pdfinfo -f 1 -l " + pages + " " + quoted(path));
    std::vector<Pdf_page_size> result;
    const std::regex size("Page +[0-9]+ size: +([0-9.]+) x ([0-9.]+) pts");
    for (auto it = std::sregex_iterator(sizes.begin(), sizes.end(), size); it != std::sregex_iterator(); ++it)
        result.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    EXPECT_EQ(result.size(), std::stoul(pages));
    return result;
}

std::vector<Pdf_font> pdf_fonts(const std::string& path) {
    std::istringstream lines(run("pdffonts " + quoted(path)));
    std::vector<Pdf_font> fonts;
    std::string line;
    // name type... encoding emb sub uni object ID; the type may hold spaces.
    const std::regex row("^(\\S+) .* (yes|no) +(yes|no) +(yes|no) +[0-9]+ +[0-9]+ *$");
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_match(line, match, row)) fonts.push_back({match[1], match[2] == "yes"});
    }
    return fonts;
}

std::vector<Pdf_page> pdf_words(const std::string& path) {
    const std::string xhtml = run("pdftotext -bbox-layout " + quoted(path) + " -");
    std::vector<Pdf_page> pages;
    const std::regex item(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|"
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(xhtml.begin(), xhtml.end(), item); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (!pages.empty()) {
            pages.back().words.push_back(
                {std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6]), unescape(m[7])});
        }
    }
    return pages;
}

std::vector<std::vector<std::string>> pdf_lines(const Pdf_page& page) {
    std::vector<const Pdf_word*> words;
    for (const Pdf_word& word : page.words) words.push_back(&word);
    std::stable_sort(words.begin(), words.end(),
                     [](const Pdf_word* a, const Pdf_word* b) { return a->y_min + a->y_max < b->y_min + b->y_max; });
    std::vector<std::vector<const Pdf_word*>> lines;
    for (const Pdf_word* word : words) {
        if (!lines.empty()) {
            const Pdf_word* first = lines.back().front();
            const double overlap = std::min(first->y_max, word->y_max) - std::max(first->y_min, word->y_min);
            if (overlap > 0.5 * std::min(first->y_max - first->y_min, word->y_max - word->y_min)) {
                lines.back().push_back(word);
                continue;
            }
        }
        lines.push_back({word});
    }
    std::vector<std::vector<std::string>> result;
    for (auto& line : lines) {
        std::stable_sort(line.begin(), line.end(),
                         [](const Pdf_word* a, const Pdf_word* b) { return a->x_min < b->x_min; });
        result.emplace_back();
        for (const Pdf_word* word : line) result.back().push_back(word->text);
    }
    return result;
}

}  // namespace kotena::test
