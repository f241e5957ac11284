// What the settings of a run offer: the window's lists and ranges, which the
// batch command and the browser edition take their defaults and limits from.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kotena {

// The exam names offered, in the window's order (UTF-8); the first is the
// default. Any other name that fits can be typed.
inline constexpr std::array<std::string_view, 14> EXAM_NAME_CHOICES = {
    "前期中間試験",   "前期期末試験",   "後期中間試験",   "後期期末試験",   "１学期中間試験",
    "１学期期末試験", "２学期中間試験", "２学期期末試験", "３学期期末試験", "学年末試験",
    "第１回実力試験", "第２回実力試験", "第３回実力試験", "学力診断試験"};

// The grade labels offered; the first is the default.
inline constexpr std::array<std::string_view, 3> GRADE_LABEL_CHOICES = {"１年", "２年", "３年"};

// A count set with arrows, from `low` to `high`, starting at `start`.
struct Count_choice {
    int32_t low, high, start;
};
inline constexpr Count_choice SUBJECTS_PER_PAGE_CHOICE{1, 20, 15};
inline constexpr Count_choice CLASSES_PER_PAGE_CHOICE{1, 12, 7};

}  // namespace kotena
