#include "reports/reports.h"

namespace kotena {

std::vector<std::string> write_report_files(const std::vector<Report_file>& files, const std::string& folder,
                                            File_ops& ops) {
    std::vector<std::string> failed;
    for (const Report_file& file : files)
        if (!write_file_atomically(join_path(folder, file.name), file.bytes, Durability::derived, ops))
            failed.push_back(file.name);
    return failed;
}

}  // namespace kotena
