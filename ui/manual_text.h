// The user manual shown by the manual viewer.
#pragma once

#include <QString>

namespace kotena {

QString manual_text();

}  // namespace kotena
