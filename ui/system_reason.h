// Why a file operation failed, in the words a teacher reads in a box. The
// system's own texts are English whatever the locale.
#pragma once

#include <QString>

namespace kotena {

// The reason for an errno value, in Japanese, for the failures a teacher can
// meet; "(エラー番号 N)" for any other.
QString system_reason(int error);

// A path as every box quotes it: 「path」, in the system's separators.
QString quoted_path(const QString& path);

}  // namespace kotena
