// Sentence building, the sentence line, and the main screen's keys, clicks
// and buttons, on the test world and a laid-out main screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/command.h"
#include "engine/dialogs.h"
#include "engine/globals.h"
#include "engine/mainloop.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/screen_input.h"
#include "engine/sentence.h"
#include "engine/verbs.h"
#include "screen_fixture.h"
#include "system/base/dosserv.h"
#include "system/graphics/picture.h"
#include "system/input/cursor.h"
#include "system/input/region.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

namespace {

std::string display(int obj) { return get_text(obj_display_name(obj)); }

// Long names for two objects, through the name-function table.
const char* long_first = nullptr;
const char* long_second = nullptr;
text_ref long_names(int message, int obj) {
    if (message != MSG_NAME && message != MSG_SHORT_NAME) return text_ref();
    return text_ref(obj == tw::PLIERS ? long_first : long_second);
}
const name_function_row long_name_rows[] = {{tw::PLIERS, long_names}, {tw::APPLE, long_names}};

int handler_of(int obj) { return obj_handler(obj); }

}  // namespace

class sentences : public screen_world {
protected:
    sentences() {
        party_layout(1, 0);
        redraw_screen(EV_REDRAW_ALL);
        drain_events();
    }
};

TEST_F(sentences, VerbChosenForClickedObjects) {
    using namespace tw;
    // A portable object in the room proposes Take; held, its default verb.
    EXPECT_EQ(build_sentence(0, APPLE, 0, nullptr), 1);
    EXPECT_EQ(command_verb, 1);
    move_obj(APPLE, player, 0);
    set_obj_default_verb(APPLE, 28);
    EXPECT_EQ(build_sentence(0, APPLE, 0, nullptr), 1);
    EXPECT_EQ(command_verb, 28);
    // Without a default verb: Talk to for the talkable, else Look at.
    EXPECT_EQ(build_sentence(0, MAN, 0, nullptr), 1);
    EXPECT_EQ(command_verb, 6);
    EXPECT_EQ(build_sentence(0, TABLE, 0, nullptr), 1);
    EXPECT_EQ(command_verb, 3);

    struct pair_case {
        int first, second, verb, command_first, command_second;
    } cases[] = {
        {14, 24, 2, 14, 24},        // a verb-pair row
        {24, 14, 2, 14, 24},        // the same row the other way round: swapped
        {17, 51, 10, 51, 17},       // Give row, swapped
        {KEY, MAN, 10, KEY, MAN},   // to an actor: Give
        {KEY, 256, 10, KEY, 256},
        {KEY, 220, 63, KEY, 220},
        {KEY, 337, 68, KEY, 337},
        {KEY, 464, 68, KEY, 464},
        {KEY, TABLE, 2, KEY, TABLE},   // else Put
    };
    for (const pair_case& c : cases) {
        build_sentence(0, c.first, c.second, nullptr);
        EXPECT_EQ(command_verb, c.verb) << c.first << " " << c.second;
        EXPECT_EQ(command_first, c.command_first) << c.first << " " << c.second;
        EXPECT_EQ(command_second, c.command_second) << c.first << " " << c.second;
    }
}

TEST_F(sentences, GivenVerbsCompletenessAndApplicability) {
    using namespace tw;
    set_obj_flag(KEY, OF_PORTABLE);
    EXPECT_EQ(build_sentence(7, BOX, 0, nullptr), 1);   // Look with an object is Look at
    EXPECT_EQ(command_verb, 3);
    EXPECT_EQ(build_sentence(7, 0, 0, nullptr), 1);     // Look alone takes no object
    EXPECT_EQ(build_sentence(2, KEY, 0, nullptr), 0);   // Put needs two
    EXPECT_EQ(build_sentence(2, KEY, TABLE, nullptr), 1);   // portable onto a surface
    EXPECT_EQ(build_sentence(2, DOOR, TABLE, nullptr), 2);  // complete, but nothing makes it apply
    EXPECT_EQ(build_sentence(4, BOX, 0, nullptr), 1);   // Open a closable container
    EXPECT_EQ(build_sentence(4, TABLE, 0, nullptr), 2);
    EXPECT_EQ(build_sentence(1, KEY, 0, nullptr), 1);
    EXPECT_EQ(build_sentence(1, TABLE, 0, nullptr), 2);
    EXPECT_EQ(build_sentence(10, KEY, MAN, nullptr), 1);   // Give a portable to an actor

    // The objects' own answers to 29 and 30 come first.
    world.handler_answer[handler_of(TABLE)] = 1;
    EXPECT_EQ(build_sentence(1, TABLE, 0, nullptr), 1);
    world.handler_answer[handler_of(KEY)] = 2;
    EXPECT_EQ(build_sentence(1, KEY, 0, nullptr), 2);
    EXPECT_EQ(current_verb, 1);   // left set to the sentence asked about
    EXPECT_EQ(direct_object, KEY);
    world.handler_answer[handler_of(KEY)] = 0;
    world.handler_answer[handler_of(MAN)] = 2;
    EXPECT_EQ(build_sentence(10, KEY, MAN, nullptr), 2);

    // Use Magic: without an object the party panel offers the player.
    magic_pending = 0;
    EXPECT_EQ(build_sentence(VERB_USE_MAGIC, 0, 0, nullptr), 0);
    EXPECT_EQ(magic_pending, 1);
    set_obj_flag(KEY, OF_MAGICAL);
    EXPECT_EQ(build_sentence(VERB_USE_MAGIC, KEY, 0, nullptr), 1);
}

TEST_F(sentences, SentenceWords) {
    using namespace tw;
    std::string text;
    build_sentence(2, KEY, TABLE, &text);
    EXPECT_EQ(text, "Put the " + display(KEY) + " on the " + display(TABLE));
    build_sentence(2, KEY, BAG, &text);   // into a container
    EXPECT_EQ(text, "Put the " + display(KEY) + " in the " + display(BAG));
    build_sentence(2, KEY, MAN, &text);
    EXPECT_EQ(text, "Put the " + display(KEY) + " on the " + display(MAN));
    build_sentence(2, KEY, 0, &text);     // a half-built sentence keeps its preposition
    EXPECT_EQ(text, "Put the " + display(KEY) + " on");
    build_sentence(10, KEY, ANNA, &text);  // a proper name has no article
    EXPECT_EQ(text, "Give the " + display(KEY) + " to " + display(ANNA));
    build_sentence(20, MAN, 0, &text);
    EXPECT_EQ(text, "Listen to the " + display(MAN));
    build_sentence(71, BOX, 0, &text);
    EXPECT_EQ(text, "Jump into the " + display(BOX));
}

TEST_F(sentences, LongNamesAreCutToTheirLastWordFirstThenSecond) {
    world_tables t;
    t.name_functions = long_name_rows;
    t.name_function_count = 2;
    install_world_tables(t);
    std::string words;
    for (int i = 0; i < 30; ++i) words += "long ";
    std::string first = words + "pliers", second = words + "apple";
    long_first = first.c_str();
    long_second = second.c_str();
    std::string text;
    build_sentence(2, tw::PLIERS, tw::APPLE, &text);
    EXPECT_EQ(text, "Put the pliers on the apple");
    long_second = "apple";
    build_sentence(2, tw::PLIERS, tw::APPLE, &text);
    EXPECT_EQ(text, "Put the pliers on the apple");
    long_first = "pliers";
    long_second = second.c_str();
    build_sentence(2, tw::PLIERS, tw::APPLE, &text);
    EXPECT_EQ(text, "Put the pliers on the apple");

    // A name without a space that is still too wide is cut on the line
    // itself; drawing it ends.
    std::string wide(300, 'w');
    long_first = wide.c_str();
    EXPECT_EQ(show_sentence(0, 3, tw::PLIERS, 0, 0, 0), 0);
    EXPECT_TRUE(sentence_image.loaded);
    EXPECT_LT(sentence_image.width, SENTENCE_LINE_WIDTH);
}

TEST_F(sentences, ShowSentencePostsOnlyCompleteSentencesAndHighlightsTheChosenVerb) {
    using namespace tw;
    EXPECT_EQ(show_sentence(1, 2, KEY, 0, 0, 0), 0);
    EXPECT_EQ(drain_events(), "");
    EXPECT_EQ(show_sentence(1, 0, 0, 0, 0, APPLE), 0);   // a hovered object alone only shows its name
    EXPECT_EQ(command_verb, 0);
    EXPECT_EQ(show_sentence(1, 0, APPLE, 0, 0, APPLE), 1);   // clicked again: Take
    EXPECT_EQ(drain_events(), "512");
    EXPECT_EQ(highlighted_verb, 1);
    EXPECT_EQ(show_sentence(1, 2, DOOR, TABLE, 0, 0), 1);   // not applicable, still run
    EXPECT_EQ(drain_events(), "512");
    reset_sentence(0);
    EXPECT_FALSE(sentence_image.loaded);
    EXPECT_EQ(highlighted_verb, 0);
}

TEST_F(sentences, DirectionKeysMoveAtOnceAndReplaceTheSentence) {
    sentence_verb = 2;
    sentence_first = tw::KEY;
    struct key_case {
        int key, direction;
    } cases[] = {{KEY_UP, 1}, {KEY_PGUP, 2}, {KEY_RIGHT, 3}, {KEY_PGDN, 4}, {KEY_DOWN, 5},
                 {KEY_END, 6}, {KEY_LEFT, 7}, {KEY_HOME, 8}, {KEY_INS, 9}, {KEY_DEL, 10}};
    for (const key_case& c : cases) {
        handle_key(c.key);
        EXPECT_EQ(drain_events(), "512") << c.key;
        EXPECT_EQ(command_verb, VERB_GO);
        EXPECT_EQ(command_first, c.direction);
        EXPECT_EQ(command_second, 0);
    }
}

TEST_F(sentences, KeysForButtonsVerbsAndAnimation) {
    handle_key('z');
    EXPECT_EQ(drain_events(), "256:2");
    handle_key(KEY_F2);
    EXPECT_EQ(drain_events(), "256:3");
    handle_key(KEY_F3);
    EXPECT_EQ(drain_events(), "256:4");
    handle_key('u');
    EXPECT_EQ(drain_events(), "256:5");
    handle_key('x');   // not in the table
    EXPECT_EQ(drain_events(), "");
    animation_off = 0;
    handle_key(KEY_F7);
    EXPECT_EQ(animation_off, 1);
    handle_key(KEY_F7);
    EXPECT_EQ(animation_off, 0);

    // A verb key takes the object under the pointer.
    add_region(WIN_VIEW, 300, 100, 340, 140, REGION_HOTSPOT, 0, tw::APPLE);
    set_mouse_pos(320, 120);
    handle_key('t');
    EXPECT_EQ(drain_events(), "512");
    EXPECT_EQ(command_verb, 1);
    EXPECT_EQ(command_first, tw::APPLE);
}

TEST_F(sentences, ClickingTheChosenVerbAgainDeselectsIt) {
    int y = general_row_y(1) + 2;   // Put
    handle_click(pointer(EV_PRESS, 20, y));
    EXPECT_EQ(sentence_verb, 2);
    EXPECT_EQ(highlighted_verb, 2);
    handle_click(pointer(EV_PRESS, 20, y));
    EXPECT_EQ(sentence_verb, 0);
    EXPECT_EQ(highlighted_verb, 0);
    EXPECT_EQ(drain_events(), "");
}

TEST_F(sentences, ClicksBuildTheSentenceAndAClickOnNothingResetsIt) {
    add_region(WIN_VIEW, 300, 100, 340, 140, REGION_HOTSPOT, 0, tw::KEY);
    add_region(WIN_VIEW, 400, 100, 440, 140, REGION_HOTSPOT, 0, tw::TABLE);
    handle_click(pointer(EV_PRESS, 20, general_row_y(1) + 2));   // Put
    handle_click(pointer(EV_PRESS, 320, 120));
    EXPECT_EQ(sentence_first, tw::KEY);
    EXPECT_EQ(drain_events(), "");
    handle_click(pointer(EV_PRESS, 420, 120));
    EXPECT_EQ(drain_events(), "512");
    EXPECT_EQ(command_verb, 2);
    EXPECT_EQ(command_first, tw::KEY);
    EXPECT_EQ(command_second, tw::TABLE);

    reset_sentence(0);
    handle_click(pointer(EV_PRESS, 20, general_row_y(0) + 2));   // Take
    EXPECT_EQ(sentence_verb, 1);
    handle_click(pointer(EV_PRESS, 200, 250));   // the view's background
    EXPECT_EQ(sentence_verb, 0);
    EXPECT_EQ(drain_events(), "");
}

TEST_F(sentences, RightClickOnLookArmsLookAtForTheNextRightClick) {
    add_region(WIN_VIEW, 300, 100, 340, 140, REGION_HOTSPOT, 0, tw::TABLE);
    handle_click(pointer(EV_PRESS, 320, 120, 2));   // nothing armed: ignored
    EXPECT_EQ(sentence_first, 0);
    handle_click(pointer(EV_PRESS, 20, general_row_y(6) + 2, 2));   // Look
    EXPECT_EQ(right_verb, 3);
    EXPECT_EQ(sentence_verb, 0);
    handle_click(pointer(EV_PRESS, 320, 120, 2));
    EXPECT_EQ(drain_events(), "512");
    EXPECT_EQ(command_verb, 3);
    EXPECT_EQ(command_first, tw::TABLE);
    handle_click(pointer(EV_PRESS, 200, 250, 2));   // the view's background disarms it
    EXPECT_EQ(right_verb, 0);
}

TEST_F(sentences, PresetSentenceIsShownAfterTheCommandButNotRun) {
    preset_sentence(77, tw::KEY, 0);
    EXPECT_EQ(drain_events(), "256:8");
    do_button(8);
    EXPECT_EQ(sentence_verb, 77);
    EXPECT_EQ(sentence_first, tw::KEY);
    EXPECT_EQ(drain_events(), "");
}

TEST_F(sentences, ScriptSentenceRunsLikeTheBuilder) {
    EXPECT_EQ(script_sentence(VERB_GO, 3, 0), 1);
    EXPECT_EQ(drain_events(), "512");
    EXPECT_EQ(command_verb, VERB_GO);
    EXPECT_EQ(command_first, 3);
    EXPECT_EQ(script_sentence(7, tw::BOX, 0), 1);
    EXPECT_EQ(drain_events(), "512");
    EXPECT_EQ(command_verb, 3);
    EXPECT_EQ(command_first, tw::BOX);
    EXPECT_EQ(script_sentence(2, tw::KEY, 0), 0);   // incomplete: not run
    EXPECT_EQ(drain_events(), "");
}

TEST_F(sentences, MenuDialogAnswersByKeyAndLeavesTheItemsAlone) {
    push_key(KEY_ESC);
    EXPECT_EQ(menu_dialog(nullptr, nullptr), 2);   // "Yes", "No": Esc is the last
    push_key('y');
    EXPECT_EQ(menu_dialog("Quit?", nullptr), 1);
    const text_ref items[] = {"save", "restore", "quit", nullptr};
    push_key('R');
    EXPECT_EQ(menu_dialog("Game", items), 2);
    EXPECT_STREQ(get_text(items[1]), "restore");
    EXPECT_EQ(current_window, WIN_TEXT);
}

TEST_F(sentences, CompassClickMovesThroughAnOpenExit) {
    // The hall's exits set the compass; a click on an enabled button moves.
    int mask = exit_mask();
    ASSERT_NE(mask, 0);
    int button = 0;
    while (!((mask >> button) & 1)) ++button;
    const region* panel = get_region(compass_window, compass_region);
    ASSERT_TRUE(panel);
    const compass_rect& r = compass_buttons[button];
    sentence_verb = 2;
    handle_click(pointer(EV_PRESS, panel->x1 + (r.x1 + r.x2) / 2, panel->y1 + (r.y1 + r.y2) / 2));
    EXPECT_EQ(drain_events(), "512");
    EXPECT_EQ(command_verb, VERB_GO);
    EXPECT_EQ(command_first, button + 1);
    EXPECT_EQ(sentence_verb, 0);
}

TEST_F(sentences, SentenceLineIsDrawnCentredAtTheFootOfTheView) {
    handle_click(pointer(EV_PRESS, 20, general_row_y(0) + 2));   // Take
    ASSERT_TRUE(sentence_image.loaded);
    select_font(VERB_FONT);
    EXPECT_EQ(sentence_image.y, 300 - font_line_height());
    int white = 0;
    for (int y = sentence_image.y; y <= 302; ++y)
        for (int x = sentence_image.x; x < sentence_image.x + sentence_image.width; ++x) white += pixel(x, y) == 15;
    EXPECT_GT(white, 10);
}
