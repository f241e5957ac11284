// Opening a score file the teacher chose or named: the one sequence both
// programs run before processing.
#pragma once

#include <string>

namespace kotena {

enum class Folder_rule {
    enter,  // the window: relative names (Error.txt, the reports) land beside the file
    stay,   // the batch command: its output folder is named separately
};

struct Score_file_opening {
    enum class Outcome {
        score_file,        // readable and identified
        not_a_score_file,  // readable, but not identified
        cannot_enter_folder,
        cannot_read,
    };
    Outcome outcome = Outcome::cannot_read;
    int error = 0;  // errno of cannot_enter_folder and cannot_read
};

// Enters the file's folder when asked, checks that the file can be read (a
// folder or an unreadable file fails here, not later) and identifies it.
Score_file_opening open_score_file(const std::string& path, Folder_rule rule);

}  // namespace kotena
