// Object phrases and content sentences.
//
// Every answer that names an object goes through print_obj: it builds the
// object's phrase with the right article or pronoun, makes a following verb
// agree with the object ("The door is", "You are", "The pliers have"),
// capitalises at the start of a sentence, and either prints the phrase at
// once or returns it for use as a "%s" argument of print_text.  On top of it
// list_contents lists what lies in an object ("a X, a Y and a Z") and
// describe_contents builds the content sentences of a room or container
// description ("On the table you see ...", "You are holding ...").
//
// Phrases are always printed as arguments, never as formats, so a name that
// holds a "%" prints as it stands.
#pragma once

#include <cstdint>

// print_obj modes: the phrase kind in bits 0..2 and four option bits.
enum phrase_mode {
    PHRASE_NOTHING = 0,
    PHRASE_NAME = 1,          // the name alone
    PHRASE_DEFINITE = 2,      // "the" and the name
    PHRASE_INDEFINITE = 3,    // "a", "an" or "some" and the name
    PHRASE_SUBJECT = 4,       // he, she, it, they, you
    PHRASE_POSSESSIVE = 5,    // his, her, its, their, your
    PHRASE_OBJECT = 6,        // him, her, it, them, you
    PHRASE_REFLEXIVE = 7,     // himself, herself, itself, themselves, yourself
    PHRASE_KIND_MASK = 7,
    PHRASE_CAPITAL = 0x10,    // start of a sentence: no leading blank, first letter capitalised
    PHRASE_STOP = 0x20,       // a full stop follows
    PHRASE_VERB = 0x40,       // a verb follows and agrees with the object
    PHRASE_PRINT = 0x80,      // print at once instead of returning the phrase
};

constexpr int PHRASE_MAX = 126;   // characters of one phrase; the rest is left out
// The ring of returned phrases holds ten phrases of the longest kind, so the
// last eight phrases built (and so every phrase argument of one print_text
// call) always stay intact, whatever their length.
constexpr int PHRASE_RING_SIZE = 10 * (PHRASE_MAX + 2);
constexpr int PHRASES_KEPT = 8;

extern char phrase_ring[PHRASE_RING_SIZE];
extern int phrase_ring_pos;
extern int32_t listed_count;   // objects listed by the current describe_contents
extern int32_t skip_mode;      // set while it describes a room or the player

// The phrase of obj in `mode` (a copy in the ring), or null when it was
// printed (PHRASE_PRINT) or obj is outside 1..487.  With PHRASE_VERB, `verb`
// (a plain text) follows and is made to agree.  Sets OF_MENTIONED on obj.
const char* print_obj(unsigned mode, int obj, const char* verb = nullptr);

// Prints " a X, a Y and a Z" for the objects in obj's slot (a room's list
// leaves the player out); returns how many were printed.
int list_contents(int obj, int slot);

// Prints the content sentences of obj's visible slots; returns the number
// of objects listed.
int describe_contents(int obj);
