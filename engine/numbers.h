// Small services: editing an object's verb list, ordinal suffixes, the real
// date and time as a sentence, numbers with thousands commas and numbers in
// English words.
//
// The number texts are built in static buffers that the next call of the
// same function overwrites.
#pragma once

#include <cstdint>

// An object's verb list lies in the saved verb-list pool; it can grow only
// where the pool holds a spare zero right behind its terminator.
void obj_remove_verb(int obj, int verb);   // the first occurrence; the rest move up
void obj_clear_verbs(int obj);             // every entry up to the terminator becomes 0
// 1 when the verb took the terminator's place (the spare zero behind it is
// the new terminator), 0 when there is no spare zero (or no list of its own).
int obj_add_verb(int obj, int verb);

const char* ordinal_suffix(int n);
// Prints "It is 3:07 pm on Thursday, the 15th of June, 1995." and ends the turn's text.
void say_date();
// The sentence say_date prints, for a given moment (weekday 0 = Sunday), in
// out (at most capacity - 1 characters and a NUL).
void date_sentence(char* out, int capacity, int year, int month, int day, int weekday, int hour, int minute);
const char* number_commas(int32_t n);
const char* number_words(int32_t n);   // n of 0 or more
