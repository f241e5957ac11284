#include "reports/reports.h"

#include <cerrno>

namespace kotena {

std::vector<Report_failure> write_report_files(const std::vector<Report_file>& files, const std::string& folder,
                                               File_ops& ops) {
    std::vector<Report_failure> failed;
    for (const Report_file& file : files) {
        errno = 0;
        if (write_file_atomically(join_path(folder, file.name), file.bytes, Durability::derived, ops)) continue;
        // A write that stored nothing sets no errno.
        failed.push_back({file.name, errno != 0 ? errno : EIO});
    }
    return failed;
}

}  // namespace kotena
