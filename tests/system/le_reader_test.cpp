// The loaders' little-endian reader: widths and signs, and reads that do
// not fit the bytes they would read from.
#include "system/base/le_reader.h"

#include <gtest/gtest.h>

// The reads take 1, 2, 2 and 4 bytes, the 9 of the array, so nothing is left. 0x81 read as signed
// is 129 - 256 = -127.
TEST(le_reader, ReadsInOrderWithTheirWidthsAndSigns) {
    const uint8_t bytes[] = {0x81, 0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12};
    le_reader r(bytes, sizeof bytes);
    EXPECT_EQ(r.s8(), -127);
    EXPECT_EQ(r.u16(), 0x1234);
    EXPECT_EQ(r.s16(), -2);
    EXPECT_EQ(r.u32(), 0x12345678u);
    EXPECT_EQ(r.left(), 0u);
    EXPECT_TRUE(r.ok());

    // The cursor is at the end here, yet these reads succeed: they take their own offset and do
    // not depend on it.
    EXPECT_EQ(r.u16_at(1), 0x1234);
    EXPECT_EQ(r.int_at(3, 2), -2);
    EXPECT_EQ(r.uint_at(3, 2), 0xFFFEu);
    EXPECT_EQ(r.int_at(0, 1), -127);
    EXPECT_EQ(r.s32_at(5), 0x12345678);
    int wide = 0;
    r.seek(3);
    EXPECT_TRUE(r.s16(wide));
    EXPECT_EQ(wide, -2);
    EXPECT_TRUE(r.ok());
}

// A failed read returns zero, null or false, clears ok() and leaves the cursor where it was.
TEST(le_reader, AReadThatDoesNotFitReadsNothingAndFails) {
    const uint8_t bytes[] = {1, 2, 3};
    struct row {
        const char* what;
        bool (*read)(le_reader&);
        size_t pos_after;   // where the cursor is afterwards
    };
    const row rows[] = {
        {"u32 from 3 bytes", [](le_reader& r) { return r.u32() == 0; }, 0},
        {"u16 after 2", [](le_reader& r) { r.u16(); return r.u16() == 0; }, 2},
        {"bytes past the end", [](le_reader& r) { return r.bytes(4) == nullptr; }, 0},
        {"skip past the end", [](le_reader& r) { return !r.skip(4); }, 0},
        {"seek past the end", [](le_reader& r) { return !r.seek(4); }, 0},
        {"u16 at the last byte", [](le_reader& r) { return r.u16_at(2) == 0; }, 0},
        {"at an offset that wraps", [](le_reader& r) { return r.u32_at(SIZE_MAX - 1) == 0; }, 0},
        {"a width of 3", [](le_reader& r) { return r.uint_at(0, 3) == 0; }, 0},
        {"into a variable", [](le_reader& r) {
             // The first read stores 0x0201. The second finds one byte left and must not touch the
             // variable.
             int v = 7;
             r.u16(v);
             return !r.u16(v) && v == 0x0201;
         }, 2},
    };
    for (const row& c : rows) {
        // A new reader for each row, so the cursor starts at 0 and ok() reflects that row alone.
        le_reader r(bytes, sizeof bytes);
        EXPECT_TRUE(c.read(r)) << c.what;
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.pos(), c.pos_after) << c.what;
    }
    // A null pointer counts as an empty input whatever size is given.
    le_reader none(nullptr, 10);
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.u8(), 0);
    EXPECT_FALSE(none.ok());
}
