/*
 * Runs pdfinfo, pdffonts and pdftotext through the shell and parses what they print into plain
 * structs that a test can compare. Each reader quotes the path, runs its command and scans the
 * captured text; a tool that fails is recorded as a GoogleTest failure, yet parsing goes on with
 * whatever output came. pdf_lines starts no program: it takes one page, as pdf_words returns it,
 * and groups the word boxes into lines.
 */
#include "pdf_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <sstream>

namespace kotena::test {

namespace {

// Between single quotes the shell takes everything but the quote itself literally, so each '
// closes the quoting, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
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
    // The shell starts even when the tool is missing, so only the exit status tells of it. The
    // check is not fatal: the output read so far is still returned.
    EXPECT_EQ(status, 0) << command;
    return out;
}

// Goes through the text once and never reads its own output again, so "&amp;lt;" becomes "&lt;"
// and not "<".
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
    // Given a page range, pdfinfo prints a size line for each page. The regex lets only digits
    // into pages, so it needs no quoting.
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
        // The heading and the dashes below it do not fit the pattern and drop out. Of the three
        // yes/no columns the first is the one for embedding.
        if (std::regex_match(line, match, row)) fonts.push_back({match[1], match[2] == "yes"});
    }
    return fonts;
}

std::vector<Pdf_page> pdf_words(const std::string& path) {
    const std::string xhtml = run("pdftotext -bbox-layout " + quoted(path) + " -");
    std::vector<Pdf_page> pages;
    // A plain scan: the output of a long report runs to megabytes.
    auto attribute = [&](size_t from, const char* name) {
        const size_t at = xhtml.find(name, from);
        return at == std::string::npos ? 0.0 : std::strtod(xhtml.c_str() + at + std::strlen(name), nullptr);
    };
    size_t page = xhtml.find("<page ");
    for (size_t at = 0;;) {
        const size_t word = xhtml.find("<word ", at);
        if (page == std::string::npos && word == std::string::npos) break;
        // The tag that comes first is taken first, so words land on the page opened before them.
        // npos is the largest size_t, so pages after the last word are still added, with no words.
        if (page < word) {
            pages.push_back({attribute(page, "width=\""), attribute(page, "height=\""), {}});
            at = page + 6;
            page = xhtml.find("<page ", at);
            continue;
        }
        const size_t open_end = xhtml.find('>', word), close = xhtml.find("</word>", word);
        if (open_end == std::string::npos || close == std::string::npos) break;
        if (!pages.empty())
            pages.back().words.push_back({attribute(word, "xMin=\""), attribute(word, "yMin=\""),
                                          attribute(word, "xMax=\""), attribute(word, "yMax=\""),
                                          unescape(xhtml.substr(open_end + 1, close - open_end - 1))});
        at = close + 7;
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
            // Boxes from 100 to 112 and from 104 to 114 overlap by 8, more than half the smaller
            // height of 10, and share a line; one from 108 to 120 overlaps the first by only 4 and
            // starts a new line. Boxes that lie apart give a negative value.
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
        // Sorting by x has to wait until here: the grouping above compares with the front word of
        // a line, which must stay the one with the highest centre.
        std::stable_sort(line.begin(), line.end(),
                         [](const Pdf_word* a, const Pdf_word* b) { return a->x_min < b->x_min; });
        result.emplace_back();
        for (const Pdf_word* word : line) result.back().push_back(word->text);
    }
    return result;
}

}  // namespace kotena::test
