// How reports show a class: the score file's class number in full-width
// digits, as in "１　組".
#pragma once

#include <cstdint>
#include <string>

namespace kotena {

// The class label of the score file's class number: full-width digits, with
// "－" before a negative number. "１", "１０".
std::string class_label(int64_t class_number);

}  // namespace kotena
