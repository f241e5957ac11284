// Reads PDF files back with the tools of poppler-utils, as a reader other
// than the program that wrote them.
#pragma once

#include <string>
#include <vector>

namespace kotena::test {

struct Pdf_page_size {
    double width, height;  // points
};

// pdfinfo: the size of every page; empty when the file cannot be read.
std::vector<Pdf_page_size> pdf_page_sizes(const std::string& path);

struct Pdf_font {
    std::string name;
    bool embedded;
};

// pdffonts: every font the file uses.
std::vector<Pdf_font> pdf_fonts(const std::string& path);

struct Pdf_word {
    double x_min, y_min, x_max, y_max;  // points from the top left corner
    std::string text;                   // UTF-8
};

struct Pdf_page {
    double width, height;
    std::vector<Pdf_word> words;
};

// pdftotext -bbox-layout: the words of every page with their boxes.
std::vector<Pdf_page> pdf_words(const std::string& path);

// The words of a page as lines, top to bottom, each left to right: a word
// belongs to a line when its box overlaps the line's first word vertically
// by more than half.
std::vector<std::vector<std::string>> pdf_lines(const Pdf_page& page);

}  // namespace kotena::test
