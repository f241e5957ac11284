/*
 * Turns errno values and paths into the Japanese wording of message boxes. It works on the value
 * handed in and does not read errno itself, so a caller has to save errno before another call can
 * change it.
 */
#include "ui/system_reason.h"

#include <QDir>
#include <cerrno>

namespace kotena {

QString system_reason(int error) {
    switch (error) {
        case ENOENT:
            return QStringLiteral("ファイルまたはフォルダーが見つからない");
        case EACCES:
        case EPERM:
            return QStringLiteral("アクセスが許可されていない");
        case EROFS:
            return QStringLiteral("読み取り専用のファイルシステムである");
        case ENOSPC:
        // A used-up quota reads as a full disk, though other users may still have room.
        case EDQUOT:
            return QStringLiteral("ディスクの空きが足りない");
        case EISDIR:
            return QStringLiteral("ファイルではなくフォルダーである");
        case ENOTDIR:
            return QStringLiteral("フォルダーではなくファイルである");
        case EFBIG:
            return QStringLiteral("ファイルが大きすぎる");
        case EIO:
            return QStringLiteral("入出力エラーが起きた");
        case ENAMETOOLONG:
            return QStringLiteral("名前が長すぎる");
        default:
            return QStringLiteral("(エラー番号 %1)").arg(error);
    }
}

QString quoted_path(const QString& path) { return QStringLiteral("「%1」").arg(QDir::toNativeSeparators(path)); }

}  // namespace kotena
