// Room overlays: when a record applies, composing and removing pictures in
// the room image, and disabling the regions of absent overlays.
#include <gtest/gtest.h>

#include <vector>

#include "engine/globals.h"
#include "engine/overlays.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"
#include "system/graphics/picture.h"
#include "system/input/region.h"
#include "system/text/textwin.h"
#include "test_world.h"
#include "tools/pic_writer.h"

namespace {

// File 0x30: 0 the room, 16 x 16 in colour 10; 1 and 2 copy-drawn 4 x 4
// squares in colours 100 and 101 at (0, 0) and (8, 0); 3 an XOR square
// (value 0x0F) at (0, 8).
constexpr int ROOM = 0x3000, COPY_A = 0x3001, COPY_B = 0x3002, XOR_C = 0x3003;

pic_picture placed(pic_picture p, uint16_t x, uint16_t y) {
    p.items = {pic_item_pos{x, y}};
    return p;
}

int flag_pred_answer = 1;
int pred(int) { return flag_pred_answer; }

}  // namespace

class overlays : public test_world {
protected:
    overlays() {
        pic_picture xor_square = solid_picture(4, 4, 0x0F);
        xor_square.flags = PICW_XOR;
        EXPECT_TRUE(write_pic_file("TVEIL048.PIC", {solid_picture(16, 16, 10), placed(solid_picture(4, 4, 100), 0, 0),
                                                    placed(solid_picture(4, 4, 101), 8, 0), placed(xor_square, 0, 8)}));
        set_file_prefix("TVEIL");
        set_data_path(DATA_PIC, nullptr);
        init_image(&view_image);
        view_picture = ROOM;
        EXPECT_TRUE(load_image(&view_image, ROOM, 1));
        view_reloaded = 1;
    }
    static int at(int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(handle_ptr(view_image.bits.pixels));
        return p ? p[y * view_image.width + x] : -1;
    }
};

TEST_F(overlays, ConditionsAreTestedInOrder) {
    using namespace tw;
    overlay only_object{APPLE, 0, 1, 0, nullptr};
    EXPECT_EQ(overlay_shown(&only_object), 1);     // the apple is in the hall
    move_obj(APPLE, CELLAR, 0);
    EXPECT_EQ(overlay_shown(&only_object), 0);
    overlay located{COIN, BOX, 1, 0, nullptr};
    EXPECT_EQ(overlay_shown(&located), 1);
    overlay not_directly{COIN, TABLE, 1, 0, nullptr};   // the coin is in the box on the table
    EXPECT_EQ(overlay_shown(&not_directly), 0);
    overlay flagged{BOX, 0, 1, OF_OPEN, nullptr};
    EXPECT_EQ(overlay_shown(&flagged), 0);
    set_obj_flag(BOX, OF_OPEN);
    EXPECT_EQ(overlay_shown(&flagged), 1);
    // A predicate decides alone over visibility, but not over location and flag.
    overlay predicate{APPLE, 0, 1, 0, pred};
    flag_pred_answer = 1;
    EXPECT_EQ(overlay_shown(&predicate), 1);   // the apple is out of sight
    flag_pred_answer = 0;
    EXPECT_EQ(overlay_shown(&predicate), 0);
    overlay both{BOX, 0, 1, OF_OPEN, pred};
    EXPECT_EQ(overlay_shown(&both), 0);
    overlay none{0, 0, 1, 0, nullptr};
    EXPECT_EQ(overlay_shown(&none), 1);
}

TEST_F(overlays, ComposesRemovesAndRecomposes) {
    using namespace tw;
    const overlay list[] = {
        {APPLE, 0, COPY_A, 0, nullptr},    // while the apple can be seen
        {BOX, 0, COPY_B, OF_OPEN, nullptr},
        {LAMP, 0, XOR_C, OF_LIGHT, nullptr},
    };
    set_obj_flag(BOX, OF_OPEN);
    EXPECT_EQ(update_overlays(list, 3), 1);
    EXPECT_EQ(at(1, 1), 100);
    EXPECT_EQ(at(9, 1), 101);
    EXPECT_EQ(at(1, 9), 10 ^ 0x0F);
    // A second update before the picture is loaded again: the reload mark
    // has been used, nothing changed, and the XOR picture is not drawn again.
    EXPECT_EQ(view_reloaded, 0);
    EXPECT_EQ(update_overlays(list, 3), 0);
    EXPECT_EQ(at(1, 9), 10 ^ 0x0F);

    // An XOR overlay comes out by being drawn again; nothing else moves.
    clear_obj_flag(LAMP, OF_LIGHT);
    EXPECT_EQ(update_overlays(list, 3), 1);
    EXPECT_EQ(at(1, 9), 10);
    EXPECT_EQ(at(1, 1), 100);
    EXPECT_EQ(overlay_shown_flags[2], 0);

    // A copy overlay that goes reloads the room and recomposes the rest.
    set_obj_flag(LAMP, OF_LIGHT);
    move_obj(APPLE, CELLAR, 0);
    EXPECT_EQ(update_overlays(list, 3), 1);
    EXPECT_EQ(at(1, 1), 10);
    EXPECT_EQ(at(9, 1), 101);
    EXPECT_EQ(at(1, 9), 10 ^ 0x0F);
    EXPECT_EQ((std::vector<int>(overlay_shown_flags, overlay_shown_flags + 3)), (std::vector<int>{0, 1, 1}));

    // A reloaded picture starts from no overlays.
    free_image(&view_image);
    load_image(&view_image, ROOM, 1);
    view_reloaded = 1;
    EXPECT_EQ(update_overlays(list, 3), 1);
    EXPECT_EQ(at(9, 1), 101);
    EXPECT_EQ(at(1, 9), 10 ^ 0x0F);
}

TEST_F(overlays, AFailedComposeOfACopyPictureCountsAsShown) {
    const overlay list[] = {{0, 0, 0x3004, 0, nullptr}};   // no such picture
    view_reloaded = 0;
    EXPECT_EQ(update_overlays(list, 1), 1);
    EXPECT_EQ(overlay_shown_flags[0], 1);   // a copy picture counts as shown
}

TEST_F(overlays, CheckDisablesTheRegionsOfAbsentOverlays) {
    using namespace tw;
    int window = open_window(0, 0, 639, 479);
    ASSERT_EQ(window, 0);
    int by_picture = add_region(0, 10, 10, 20, 20, REGION_HOTSPOT, 0, COPY_A);
    int apple_a = add_region(0, 30, 10, 40, 20, REGION_HOTSPOT, 0, APPLE);
    int apple_b = add_region(0, 50, 10, 60, 20, REGION_HOTSPOT, 0, APPLE);
    int box = add_region(0, 70, 10, 80, 20, REGION_HOTSPOT, 0, BOX);
    set_rgn_window(0);
    move_obj(APPLE, CELLAR, 0);
    const overlay list[] = {
        {APPLE, 0, COPY_A, 0, nullptr},   // absent: its picture's region goes
        {APPLE, 0, 0, 0, nullptr},        // absent, no picture: every region of the apple
        {BOX, 0, 0, 0, nullptr},          // present: stays
    };
    check_overlays(list, 3);
    auto disabled = [](int i) { return (get_region(0, i)->flags & REGION_FLAG_DISABLED) != 0; };
    EXPECT_TRUE(disabled(by_picture));
    EXPECT_TRUE(disabled(apple_a));
    EXPECT_TRUE(disabled(apple_b));
    EXPECT_FALSE(disabled(box));
}
