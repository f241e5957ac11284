/*
 * Writes each planned report into a folder and returns the failures in plan order, going on to the
 * next report when one fails.
 */
#include <cerrno>

#include "reports/reports.h"

namespace kotena {

std::vector<Report_failure> write_reports(const std::vector<Report_plan>& plans, const std::string& folder,
                                          File_ops& ops) {
    std::vector<Report_failure> failed;
    for (const Report_plan& plan : plans) {
        // Cleared for each plan, so that an error left by earlier work is not reported as this
        // one's.
        errno = 0;
        const auto fill = [&](Byte_writer& file) {
            Report_stream out(file);
            plan.make(out);
            out.flush();
        };
        if (write_file_atomically(join_path(folder, plan.name), fill, Durability::derived, ops)) continue;
        // A write that stored nothing sets no errno.
        failed.push_back({plan.name, errno != 0 ? errno : EIO});
    }
    return failed;
}

}  // namespace kotena
