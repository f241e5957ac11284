// The user manual shown by the manual viewer.
#pragma once

#include <QString>
#include <vector>

namespace kotena {

// One line of the manual as the viewer lays it out. Prose is a paragraph a
// line, wrapped to the window's width; its wrapped lines stand under the
// text that follows its lead, the mark or term it opens with. The lines of
// tables and samples are kept whole: the window scrolls sideways for one
// that is wider than it.
struct Manual_line {
    QString text;  // the lead included
    bool wraps = false;
    qsizetype lead = 0;  // characters at the start of `text`
};

std::vector<Manual_line> manual_lines();

// The manual's lines joined by line feeds: the text the viewer shows.
QString manual_text();

}  // namespace kotena
