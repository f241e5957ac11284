/*
 * Checks how a store starts, how it is reset and how names are cut to fit it. A fresh store must
 * hold its starting values, reset_tallies must bring records and counts back to them while leaving
 * the settings alone, and copy_cut must shorten double-byte text without splitting a character.
 * Each test builds its own data, so their order does not matter.
 */
#include "data/score_store.h"

#include <cstring>

#include "test_support.h"

namespace kotena {
namespace {

TEST(score_store_test, records_start_in_their_initial_state) {
    auto store = allocate_store();
    EXPECT_EQ(store->students[1].status, 1);
    // Students are numbered from 1, so 600 is the last record that a full store uses.
    EXPECT_EQ(store->students[600].class_rank, 0);
    EXPECT_EQ(store->subjects[0].weight, 1);
    EXPECT_EQ(store->subjects[25].full_marks, 100);
    EXPECT_EQ(store->classes[13].size, 0);
    EXPECT_EQ(store->student_count, 0);
    EXPECT_EQ(store->settings.subjects_per_page, 15);
    EXPECT_EQ(store->settings.classes_per_page, 7);
}

TEST(score_store_test, reset_returns_records_and_tallies_but_keeps_settings) {
    auto store = allocate_store();
    store->settings.classes_per_page = 3;
    store->student_count = 5;
    store->class_first[13] = 9;
    // Each value set here differs from its starting value, so a field that the reset misses shows
    // up below.
    store->students[7].status = 0;
    store->students[7].scores[24] = 50;
    store->subjects[3].weight = 4;
    store->classes[2].by_subject[24][51] = 8;
    reset_tallies(*store);
    EXPECT_EQ(store->student_count, 0);
    EXPECT_EQ(store->class_first[13], 0);
    EXPECT_EQ(store->students[7].status, 1);
    EXPECT_EQ(store->students[7].scores[24], 0);
    EXPECT_EQ(store->subjects[3].weight, 1);
    EXPECT_EQ(store->classes[2].by_subject[24][51], 0);
    EXPECT_EQ(store->settings.classes_per_page, 3);
}

// Names are cut at their byte limit, never inside a double-byte character.
TEST(score_store_test, cut_keeps_whole_double_byte_characters) {
    struct Case {
        std::string utf8;
        size_t capacity;
        std::string expected_utf8;
    };
    const Case cases[] = {
        {"国語表現", 7, "国語表"},  // 8 bytes into 6
        {"英語Ｉ", 7, "英語Ｉ"},    // exactly 6
        {"ab国語", 7, "ab国語"},    // 6 bytes
        {"abc国語", 7, "abc国"},    // the second character would need bytes 6 and 7
        {"abcde国", 7, "abcde"},    // lead byte at the cut is dropped with its trail
        {"数学", 7, "数学"},       {"", 7, ""},
    };
    for (const Case& c : cases) {
        char field[32];
        // The X bytes leave no zero in the buffer, so the comparison holds only if copy_cut writes
        // the terminator itself. The capacity includes that terminator: 7 leaves 6 bytes of text.
        std::memset(field, 'X', sizeof field);
        copy_cut(field, c.capacity, test::sj(c.utf8));
        EXPECT_EQ(std::string(field), test::sj(c.expected_utf8)) << c.utf8;
    }
    char name[STUDENT_NAME_BYTES + 1];
    const std::string forty(40, 'n');
    copy_cut(name, sizeof name, forty);
    EXPECT_EQ(std::string(name), std::string(27, 'n'));
    // 26 letters and one double-byte character need 28 bytes but 27 fit, so the whole character
    // goes and 26 letters remain.
    copy_cut(name, sizeof name, std::string(26, 'n') + test::sj("山"));
    EXPECT_EQ(std::string(name), std::string(26, 'n'));
}

}  // namespace
}  // namespace kotena
