// Verb-list edits in the pool, ordinals, the date sentence and numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/command_fixture.h"
#include "engine/numbers.h"

TEST(numbers, NumberWords) {
    // "and" comes before a last part below one hundred, as in 1042, but not before hundreds, as in
    // 1100. For 21005 the thousands count 21 gives no words, and the remaining 5 gives "five"
    // alone.
    const std::pair<int, const char*> cases[] = {
        {0, "zero"},
        {7, "seven"},
        {19, "nineteen"},
        {20, "twenty"},
        {21, "twenty one"},
        {90, "ninety"},
        {100, "one hundred"},
        {115, "one hundred and fifteen"},
        {999, "nine hundred and ninety nine"},
        {1000, "one thousand"},
        {1042, "one thousand and forty two"},
        {1100, "one thousand one hundred"},
        {19999, "nineteen thousand nine hundred and ninety nine"},
        {21000, ""},         // a thousands count outside the table has no words
        {21005, "five"},
        {90000, "ninety thousand"},
    };
    // The conversion to std::string makes the check compare the text; two char pointers would be
    // compared by address.
    for (auto [n, words] : cases) EXPECT_EQ(std::string(number_words(n)), words) << n;
}

TEST(numbers, OrdinalSuffix) {
    // 11, 12 and 13 take "th" in spite of their last digit, while 21, 22, 23 and 31 follow it
    // again.
    const std::pair<int, const char*> cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {10, "th"},
                                                 {11, "th"}, {12, "th"}, {13, "th"}, {20, "th"}, {21, "st"},
                                                 {22, "nd"}, {23, "rd"}, {31, "st"}, {0, "th"},  {111, "st"}};
    for (auto [n, suffix] : cases) EXPECT_EQ(std::string(ordinal_suffix(n)), suffix) << n;
}

TEST(numbers, NumberCommas) {
    // Groups after the first keep their leading zeros, so 1005 becomes "1,005" and not "1,5".
    // INT32_MIN is included because its positive value does not fit in 32 bits, so simply negating
    // it would overflow.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"},         {7, "7"},           {999, "999"},           {1000, "1,000"},
        {1005, "1,005"},  {-1234567, "-1,234,567"}, {1000000, "1,000,000"},
        {INT32_MAX, "2,147,483,647"}, {INT32_MIN, "-2,147,483,648"},
    };
    for (auto [n, text] : cases) EXPECT_EQ(std::string(number_commas(n)), text) << n;
}

TEST(numbers, DateSentence) {
    char out[128];
    // The arguments after the size are year, month, day, weekday counted from Sunday as 0, hour
    // and minute. Midnight is printed as hour 0, noon as 12 pm.
    date_sentence(out, sizeof out, 1995, 6, 15, 4, 0, 5);
    EXPECT_EQ(std::string(out), "It is 0:05 am on Thursday, the 15th of June, 1995.\v");
    date_sentence(out, sizeof out, 2001, 12, 22, 6, 12, 0);
    EXPECT_EQ(std::string(out), "It is 12:00 pm on Saturday, the 22nd of December, 2001.\v");
    // The weekday is printed as passed, not worked out from the date: 0 gives Sunday here. Hour 13
    // becomes 1 pm.
    date_sentence(out, sizeof out, 2000, 1, 1, 0, 13, 7);
    EXPECT_EQ(std::string(out), "It is 1:07 pm on Sunday, the 1st of January, 2000.\v");
    // A buffer of 10 holds nine characters and the closing zero, so the sentence is cut after "It
    // is 11:".
    date_sentence(out, 10, 2000, 1, 1, 3, 11, 59);
    EXPECT_EQ(std::string(out), "It is 11:");
}

class verb_edit_test : public command_world {
protected:
    // Gives obj a list at pool cell `cell` (1-based) holding `verbs`.
    static void give_list(int obj, int cell, std::initializer_list<int32_t> verbs) {
        // The record is raw bytes and the field's place depends on the object's kind, so the cell
        // number is copied in with memcpy. Cells count from 1 and 0 means no list.
        uint8_t* r = obj_record(obj);
        int32_t field = cell;
        std::memcpy(r + field_offset[obj_kind(obj)][FIELD_VERB_LIST], &field, 4);
        int i = cell - 1;
        // No terminator is added here, so the caller must include the zeros. With cell 0 the index
        // starts at -1, which is why such a call must pass no verbs.
        for (int32_t v : verbs) verb_list_pool[size_t(i++)] = v;
    }
    static std::vector<int32_t> verbs_of(int obj) {
        std::vector<int32_t> v;
        for (const int32_t* p = obj_verbs(obj); *p; ++p) v.push_back(*p);
        return v;
    }
};

TEST_F(verb_edit_test, AddRemoveClear) {
    using namespace tw;
    verb_list_pool.fill(0);
    give_list(BOX, 100, {4, 5, 3, 0, 0});
    give_list(COIN, 105, {1, 0});   // right behind the box's spare zero
    // The box's list fills indexes 99 to 103. Verb 14 goes into index 102 and 103 stays as the
    // terminator; one more verb would push the terminator onto index 104, the coin's first verb.
    EXPECT_EQ(obj_add_verb(BOX, 14), 1);
    EXPECT_EQ(verbs_of(BOX), (std::vector<int32_t>{4, 5, 3, 14}));
    // No spare zero left behind the terminator: the next list follows.
    EXPECT_EQ(obj_add_verb(BOX, 15), 0);
    EXPECT_EQ(verbs_of(BOX), (std::vector<int32_t>{4, 5, 3, 14}));
    EXPECT_EQ(verbs_of(COIN), (std::vector<int32_t>{1}));

    // Removing closes the gap, since a zero left in the middle would end the list early.
    obj_remove_verb(BOX, 5);
    EXPECT_EQ(verbs_of(BOX), (std::vector<int32_t>{4, 3, 14}));
    obj_remove_verb(BOX, 99);
    EXPECT_EQ(verbs_of(BOX), (std::vector<int32_t>{4, 3, 14}));
    obj_clear_verbs(BOX);
    EXPECT_TRUE(verbs_of(BOX).empty());
    for (int i = 99; i < 103; ++i) EXPECT_EQ(verb_list_pool[size_t(i)], 0);
    EXPECT_EQ(verbs_of(COIN), (std::vector<int32_t>{1}));
}

TEST_F(verb_edit_test, NoListOrThePoolsEndRefusesToGrow) {
    using namespace tw;
    verb_list_pool.fill(0);
    give_list(BOX, 0, {});   // no list: the shared empty list stays empty
    // Writing here would give the verb to each object that uses the shared empty list.
    EXPECT_EQ(obj_add_verb(BOX, 3), 0);
    EXPECT_EQ(empty_verb_list[0], 0);
    // A list ending in the pool's last cell has no spare zero behind it.
    give_list(COIN, VERB_POOL_CELLS - 1, {7, 0});
    // 7 and its terminator take the pool's last two cells, so a new terminator would land at index
    // VERB_POOL_CELLS, which must stay 0. Starting one cell earlier, as below, leaves just enough
    // room.
    EXPECT_EQ(obj_add_verb(COIN, 8), 0);
    EXPECT_EQ(verb_list_pool[VERB_POOL_CELLS], 0);
    give_list(COIN, VERB_POOL_CELLS - 2, {7, 0, 0});
    EXPECT_EQ(obj_add_verb(COIN, 8), 1);
    EXPECT_EQ(verbs_of(COIN), (std::vector<int32_t>{7, 8}));
    obj_remove_verb(COIN, 7);
    EXPECT_EQ(verbs_of(COIN), (std::vector<int32_t>{8}));
}

TEST(general_verbs, NormalAndAnimalLists) {
    clear_verbs();
    add_verbs(normal_verbs);
    EXPECT_EQ(verb_count, 7);
    const int32_t* list = verb_list();
    EXPECT_EQ(std::vector<int32_t>(list, list + 8), (std::vector<int32_t>{1, 2, 10, 3, 4, 5, 7, 0}));
    // Asking also clears the mark, so a second call without a change gives 0.
    EXPECT_EQ(verbs_changed(), 1);
    EXPECT_EQ(verbs_changed(), 0);
    clear_verbs();
    add_verbs(animal_verbs);
    list = verb_list();
    EXPECT_EQ(std::vector<int32_t>(list, list + 7), (std::vector<int32_t>{1, 2, 3, 67, 73, 7, 0}));
    EXPECT_EQ(verbs_changed(), 1);
}

TEST(general_verbs, ListStopsAtItsRoom) {
    clear_verbs();
    // Six rounds offer 42 verbs. The count stops at VERB_STACK_SIZE and the rest are dropped, with
    // the list's closing zero in the cell after the last verb.
    for (int i = 0; i < 6; ++i) add_verbs(normal_verbs);
    EXPECT_EQ(verb_count, VERB_STACK_SIZE);
    EXPECT_EQ(verb_list()[VERB_STACK_SIZE], 0);
}
