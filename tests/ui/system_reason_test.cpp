/*
 * Checks system_reason against a table of errno values and their Japanese reasons, and the
 * brackets that quoted_path puts round a path.
 */
#include "ui/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kotena {
namespace {

TEST(system_reason_test, the_failures_a_teacher_meets_read_in_japanese_and_any_other_by_number) {
    const struct {
        int error;
        const char16_t* reason;
    } cases[] = {
        {ENOENT, u"ファイルまたはフォルダーが見つからない"},
        {EACCES, u"アクセスが許可されていない"},
        {EPERM, u"アクセスが許可されていない"},
        {EROFS, u"読み取り専用のファイルシステムである"},
        {ENOSPC, u"ディスクの空きが足りない"},
        {EDQUOT, u"ディスクの空きが足りない"},
        {EISDIR, u"ファイルではなくフォルダーである"},
        {ENOTDIR, u"フォルダーではなくファイルである"},
        {EFBIG, u"ファイルが大きすぎる"},
        {EIO, u"入出力エラーが起きた"},
        {ENAMETOOLONG, u"名前が長すぎる"},
        {EXDEV, u"(エラー番号 18)"},
        {0, u"(エラー番号 0)"},
        {-5, u"(エラー番号 -5)"},
    };
    // The table spells the number out as text, so a platform that numbers EXDEV differently stops
    // at compile time instead of failing the comparison.
    static_assert(EXDEV == 18, "the number shown for EXDEV");
    for (const auto& c : cases) EXPECT_EQ(system_reason(c.error), QString::fromUtf16(c.reason)) << c.error;
}

// The space and the Japanese names inside the path come through unchanged.
TEST(system_reason_test, a_path_is_quoted_with_a_matching_pair) {
    EXPECT_EQ(quoted_path(QStringLiteral("/home/先生/成績 2.csv")), QStringLiteral("「/home/先生/成績 2.csv」"));
}

}  // namespace
}  // namespace kotena
