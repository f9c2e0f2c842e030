// Object phrases: articles, pronouns, verb agreement, the ring, and the
// content sentences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects.h"
#include "engine/phrases.h"
#include "engine/scope.h"
#include "engine/test_world.h"

using namespace tw;

namespace {

// The null that print_obj returns for a printed or refused phrase becomes the text "<null>",
// because building a std::string from a null pointer is undefined. A wrong null then shows up as
// an ordinary mismatch in the test output.
std::string phrase(unsigned mode, int obj, const char* verb = nullptr) {
    const char* p = print_obj(mode, obj, verb);
    return p ? p : "<null>";
}

TEST_F(test_world, PhrasesWithArticlesPronounsAndAgreeingVerbs) {
    set_obj_flag(MAN, OF_SEEN);
    struct phrase_case {
        unsigned mode;
        int obj;
        const char* verb;
        const char* expect;
    };
    // The low three bits of a mode choose the form, and higher bits add to it. 82 is 64 + 16 + 2:
    // a verb, a capital in place of the leading space, and the definite article. 34 is 32 + 2, the
    // definite form with a closing period, and 68 is 64 + 4, a subject pronoun with its verb.
    // Verbs are passed in the plural and turned into the singular where the object needs it.
    const phrase_case cases[] = {
        // definite, capitalised, with a verb
        {82, DOOR, "are", "The door is"},
        {82, PLIERS, "are", "The pliers are"},
        {82, 1, "are", "You are"},
        {82, SAND, "are", "The sand is"},        // a mass noun takes the singular
        {82, ANNA, "have", "Anna has"},
        {18, ANNA, nullptr, "Anna"},             // a proper name starts the sentence itself
        {18, BOX, nullptr, "The box"},
        {34, BOX, nullptr, " the box."},
        {2, ANNA, nullptr, " Anna"},
        {1, BOX, nullptr, " box"},
        {17, BOX, nullptr, "Box"},
        // indefinite
        {3, BOX, nullptr, " a box"},
        {3, APPLE, nullptr, " an apple"},
        {3, SAND, nullptr, " some sand"},
        {3, PLIERS, nullptr, " some pliers"},
        {3, ANNA, nullptr, " Anna"},
        // subject pronoun with a verb: the table, then the regular endings
        {68, MAN, "do", " he does"},
        {68, MAN, "go", " he goes"},
        {68, WOMAN, "were", " she was"},
        {68, MAN, "carry", " he carries"},
        {68, MAN, "fly", " he flies"},
        {68, MAN, "wash", " he washes"},
        {68, MAN, "kiss", " he kisses"},
        {68, MAN, "buzz", " he buzzes"},
        {68, MAN, "catch", " he catches"},
        {68, MAN, "want", " he wants"},
        {68, BOX, "open up", " it open ups"},   // endings go on the end of the verb
        {68, MAN, "will have", " he will has"},  // the table looks at the last word
        {68, PLIERS, "do", " they do"},
        {68, 1, "carry", " you carry"},
        {0x40 | 2, MAN, "", " the man"},         // an empty verb adds nothing
        // pronouns of each kind
        {4, 1, nullptr, " you"},        {5, 1, nullptr, " your"},     {6, 1, nullptr, " you"},
        {7, 1, nullptr, " yourself"},   {4, WOMAN, nullptr, " she"},  {5, WOMAN, nullptr, " her"},
        {6, WOMAN, nullptr, " her"},    {7, WOMAN, nullptr, " herself"}, {4, MAN, nullptr, " he"},
        {5, MAN, nullptr, " his"},      {6, MAN, nullptr, " him"},    {7, MAN, nullptr, " himself"},
        {4, PLIERS, nullptr, " they"},  {5, PLIERS, nullptr, " their"}, {6, PLIERS, nullptr, " them"},
        {7, PLIERS, nullptr, " themselves"}, {4, BOX, nullptr, " it"}, {5, BOX, nullptr, " its"},
        {6, BOX, nullptr, " it"},       {7, BOX, nullptr, " itself"}, {4, SAND, nullptr, " it"},
        {20, MAN, nullptr, "He"},       {0x10 | 0x20 | 6, BOX, nullptr, "It."},
        {0, BOX, nullptr, ""},
    };
    // The helper copies each phrase out of the ring before the next is built, so this loop does
    // not depend on how long the ring keeps a phrase. The mode and object are added to a failure
    // to find its row.
    for (const phrase_case& c : cases) EXPECT_EQ(phrase(c.mode, c.obj, c.verb), c.expect) << c.mode << " " << c.obj;

    // A plural mass noun ("some", but "it" and the singular).
    set_obj_flag(SAND, OF_PLURAL);
    // The flag stays set on SAND for the rest of the test. Being a mass noun outweighs being
    // plural, so "are" still turns into "is".
    EXPECT_EQ(phrase(3, SAND), " some sand");
    EXPECT_EQ(phrase(68, SAND, "are"), " it is");
    // Another object speaking as "you": you, but only the player is "yourself".
    you_object = MAN;
    // The verb follows you_object even where the name is printed instead of a pronoun, so "are"
    // stays as it was passed and does not become "is".
    EXPECT_EQ(phrase(82, MAN, "are"), "The man are");
    EXPECT_EQ(phrase(4, MAN), " you");
    EXPECT_EQ(phrase(7, MAN), " himself");
    EXPECT_EQ(phrase(68, MAN, "do"), " you do");
}

TEST_F(test_world, PrintingAtOnceReturnsNullAndEveryPhraseMarksItsObject) {
    EXPECT_EQ(obj_flag(APPLE, OF_MENTIONED), 0);
    // 131 is 128 + 3: the bit 128 sends the indefinite phrase straight to the output, and there is
    // no text to hand back.
    EXPECT_EQ(print_obj(131, APPLE), nullptr);
    EXPECT_EQ(world.printed, " an apple");
    EXPECT_EQ(obj_flag(APPLE, OF_MENTIONED), 1);
    // 210 is 128 + 64 + 16 + 2. The printed text piles up in world.printed, so the next check
    // expects the apple's phrase in front of this one.
    print_obj(210, BOX, "have");
    EXPECT_EQ(world.printed, " an appleThe box has");
    // Without the bit 128 the phrase is built but not printed. The object is marked all the same,
    // and even a pronoun counts as a mention.
    print_obj(6, MAN);
    EXPECT_EQ(obj_flag(MAN, OF_MENTIONED), 1);
    world.printed.clear();
    // These numbers name no object. Null comes back with and without the print bit, so null alone
    // does not tell a printed phrase from a refused one; the empty output checked at the end does.
    for (int bad : {0, -1, 488}) {
        EXPECT_EQ(print_obj(131, bad), nullptr);
        EXPECT_EQ(print_obj(2, bad), nullptr);
    }
    EXPECT_EQ(world.printed, "");
}

TEST_F(test_world, NamesArePrintedAsTheyStandAndLongPhrasesAreCut) {
    // The percent signs would be taken for conversions if a name were ever used as a format
    // string, so they must come out unchanged.
    world.test_name = "100% %s %n sure";
    print_obj(0x80 | 1, PIPE);
    EXPECT_EQ(world.printed, " 100% %s %n sure");

    const std::string long_name(200, 'x');
    world.test_name = long_name.c_str();
    std::string p = phrase(2, PIPE);
    EXPECT_EQ(p.size(), size_t(PHRASE_MAX));
    // The article takes 5 characters, " the ", which leaves 121 of the 126 for the name.
    EXPECT_EQ(p, " the " + std::string(PHRASE_MAX - 5, 'x'));
    EXPECT_EQ(phrase(2 | 0x40, PIPE, "are"), p);   // no room for the verb: left out
    const std::string name_120(120, 'y');
    world.test_name = name_120.c_str();
    // A verb is added whole or not at all. Here 5 + 120 + 3 makes 128, which is over the limit, so
    // the phrase ends after the name. With the shorter " a " the sum is 3 + 120 + 3 = 126, which
    // still fits.
    EXPECT_EQ(phrase(2 | 0x40, PIPE, "are"), " the " + name_120);          // " is" would pass 126
    EXPECT_EQ(phrase(3 | 0x40, PIPE, "are"), " a " + name_120 + " is");    // exactly 126
}

// Every phrase argument of one print call stays intact: eight phrases of the
// longest kind, built one after another, all still read as built.
TEST_F(test_world, TheRingKeepsTheLastPhrasesIntact) {
    // The starts are chosen around the wrap. A phrase of full length needs 127 bytes with its
    // terminator: at 100 bytes before the end it cannot fit and must go elsewhere, at 127 before
    // the end it fits exactly, and 0 and 37 begin well inside the ring.
    for (int start : {0, PHRASE_RING_SIZE - 100, PHRASE_RING_SIZE - 127, 37}) {
        phrase_ring_pos = start;
        std::vector<std::string> names, expect;
        std::vector<const char*> got;
        // 130 letters exceed the limit whatever the article, so each phrase is cut to PHRASE_MAX.
        // Each name has its own letter, which makes a phrase overwritten by a later one easy to
        // see.
        for (int i = 0; i < PHRASES_KEPT; ++i) names.push_back(std::string(130, char('a' + i)));
        for (int i = 0; i < PHRASES_KEPT; ++i) {
            world.test_name = names[i].c_str();
            const char* p = print_obj(i % 2 ? 3 : 2, PIPE);
            ASSERT_NE(p, nullptr);
            ASSERT_GE(p, phrase_ring);
            // A phrase must lie in one piece with its terminator inside the ring, since callers
            // read it as a plain C string. It may not run over the end and continue at the start.
            ASSERT_LE(p + std::char_traits<char>::length(p) + 1, phrase_ring + PHRASE_RING_SIZE);
            got.push_back(p);
            expect.push_back(p);
        }
        // The comparison waits until all the phrases are built. got holds pointers into the ring
        // while expect holds copies made at once, so any overlap shows as a difference.
        for (int i = 0; i < PHRASES_KEPT; ++i) {
            EXPECT_EQ(std::string(got[i]), expect[i]) << "phrase " << i << " from " << start;
            EXPECT_EQ(expect[i].size(), size_t(PHRASE_MAX));
        }
    }
}

TEST_F(test_world, ListsJoinWithCommasAndAnd) {
    struct list_case {
        std::vector<int> objects;   // put into the yard's list in this order (the first ends up last)
        const char* expect;
    };
    const list_case cases[] = {
        {{APPLE}, " an apple"},
        {{APPLE, PLIERS}, " some pliers and an apple"},
        {{APPLE, PLIERS, COIN}, " a coin, some pliers and an apple"},
        {{APPLE, player}, " an apple"},                 // the player, first in the list, is left out
        {{player, APPLE}, " an apple"},                 // ... and last: no dangling " and"
        {{APPLE, player, COIN}, " a coin and an apple"},
    };
    for (const list_case& c : cases) {
        build_test_world();
        // These three stand in the yard of a fresh world and would otherwise appear in every list.
        for (int obj : {PLATE, SAND, WOMAN}) move_obj(obj, 0, 0);
        // Each move puts the object at the front of the list, so {APPLE, PLIERS} is read back as
        // pliers, then apple.
        for (int obj : c.objects) move_obj(obj, YARD, 0);
        world.printed.clear();
        // The count returned leaves out the player just as the text does: {APPLE, player, COIN}
        // gives 3 - 1 = 2.
        EXPECT_EQ(list_contents(YARD, 0), int(c.objects.size()) - (obj_in(player, YARD) ? 1 : 0)) << c.expect;
        EXPECT_EQ(world.printed, c.expect);
    }
    // Only a room's list leaves the player out.
    build_test_world();
    move_obj(KEY, CHEST, 1);
    move_obj(player, CHEST, 1);
    world.printed.clear();
    list_contents(CHEST, 1);
    EXPECT_EQ(world.printed, " you and a key");
}

TEST_F(test_world, ContentSentencesOfRoomsSurfacesContainersAndActors) {
    struct sentence_case {
        const char* what;
        void (*setup)();
        int obj;
        int listed;
        const char* expect;
    };
    // The slot an object sits in decides its sentence. For the player, slot 0 is held, slot 1 worn
    // and slot 2 simply had; for the bag, slot 0 gives "has" and slot 1 gives "In the bag". An
    // empty slot gives no sentence, and each further sentence starts on a new line with a tab.
    const sentence_case cases[] = {
        {"the current room", [] {}, HALL, 4, "\tYou see a table, some pliers, an apple and a man here."},
        {"another room", [] {}, YARD, 3, "\tIn the yard you see a plate, some sand and a woman."},
        {"a surface room", [] { set_obj_flag(YARD, OF_SURFACE); }, YARD, 3,
         "\tOn the yard you see a plate, some sand and a woman."},
        {"a surface", [] {}, TABLE, 1, "\tOn the table you see a box."},
        {"a closed box", [] {}, BOX, 0, ""},
        {"an open box", [] { set_obj_flag(BOX, OF_OPEN); }, BOX, 1, "\tIn the box you see a coin."},
        {"both lists of a container", [] { move_obj(COIN, BAG, 0); }, BAG, 2,
         "\tThe bag has a coin.\n\tIn the bag you see a key."},
        {"the player", [] {
             move_obj(LAMP, player, 1);
             move_obj(COIN, player, 2);
         },
         player, 3, "You are holding a bag.\n\tYou are wearing a lamp.\n\tYou have a coin."},
        {"the player wearing only", [] {
             // With the bag gone nothing is held, so the wearing sentence comes first and must not
             // begin with the line break that would join it to an earlier one.
             move_obj(BAG, HALL, 0);
             move_obj(LAMP, player, 1);
         },
         player, 1, "You are wearing a lamp."},
        {"another actor", [] { move_obj(APPLE, MAN, 0); }, MAN, 1, "\tThe man is holding an apple."},
        {"the room around the chest the player is in", [] {
             move_obj(player, CHEST, 1);
             move_obj(LAMP, CELLAR, 0);
             // The room has to be set by hand here, as the case needs "here" to mean the cellar
             // while the player's own location is the chest. The chest is not listed.
             current_room = CELLAR;
         },
         CELLAR, 1, "\tYou see a lamp here."},
        {"an empty room", [] {}, 2, 0, ""},
    };
    for (const sentence_case& c : cases) {
        build_test_world();
        // The setup has to follow the rebuild, which would undo its changes.
        c.setup();
        world.printed.clear();
        EXPECT_EQ(describe_contents(c.obj), c.listed) << c.what;
        EXPECT_EQ(listed_count, c.listed) << c.what;
        EXPECT_EQ(world.printed, c.expect) << c.what;
    }
}

}  // namespace
