// A printed document as the bytes of a PDF file, fonts embedded.
#pragma once

#include <QString>
#include <string>

#include "print/paper.h"
#include "print/printable.h"

namespace kotena {

// Needs a QGuiApplication (fonts). `title` goes into the file's properties.
std::string pdf_file(const Printable& document, Paper paper, const QString& title);

}  // namespace kotena
