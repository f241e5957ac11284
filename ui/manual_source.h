// The words of the user manual, without Qt: the window's manual viewer and
// the browser edition both show them.
#pragma once

#include <string_view>
#include <vector>

namespace kotena {

// One line of the manual. Prose is a paragraph a line, to be wrapped to the
// width it is shown in, its wrapped lines standing under the text that
// follows its lead (the mark or term it opens with). The lines of tables and
// samples are kept whole and have no lead.
struct Manual_source_line {
    std::string_view lead;  // UTF-8
    std::string_view text;  // UTF-8, after the lead
    bool wraps = false;
};

// The window's manual, or the browser edition's: the same text but where the
// two are used differently (opening a file, the menus, saving and printing).
enum class Manual_edition { window, browser };

std::vector<Manual_source_line> manual_source_lines(Manual_edition edition = Manual_edition::window);

}  // namespace kotena
