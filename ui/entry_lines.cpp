/*
 * Ties a log entry back to its line in the score file, but only while that file is unchanged.
 * logged_score_file records path and stamp at processing time; read_named_lines later compares the
 * stamp before it reads anything.
 */
#include "ui/entry_lines.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

namespace kotena {

namespace {

File_stamp stamp_of(const struct stat& info) {
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), static_cast<int64_t>(info.st_size),
            static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}  // namespace

Logged_score_file logged_score_file(const Score_file& file) {
    Logged_score_file logged;
    logged.path = QDir::current().absoluteFilePath(QFile::decodeName(QByteArray::fromStdString(file.path)));
    logged.log_name = file.log_name;
    logged.encoding = file.encoding;
    struct stat info;
    // If this fails the stamp stays empty, and read_named_lines then returns nothing.
    if (::stat(QFile::encodeName(logged.path).constData(), &info) == 0) logged.stamp = stamp_of(info);
    return logged;
}

std::map<int64_t, std::string> read_named_lines(const Logged_score_file& file, const std::set<int64_t>& wanted,
                                                int64_t max_bytes) {
    if (wanted.empty() || file.path.isEmpty() || !file.stamp) return {};
    QFile source(file.path);
    if (!source.open(QIODevice::ReadOnly)) return {};
    // The file as opened, not as named: it may be replaced in between.
    struct stat info;
    if (::fstat(source.handle(), &info) != 0 || !(stamp_of(info) == *file.stamp)) return {};
    const QByteArray bytes = source.read(max_bytes);
    // A file of exactly max_bytes does not count as whole, though all of it was read.
    const bool whole = bytes.size() < max_bytes && source.atEnd();
    return named_lines(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), whole, file.encoding,
                       wanted);
}

}  // namespace kotena
