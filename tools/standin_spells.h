// The stand-in pictures of the spell screen: its background with the seven
// buttons and the magic circle, the 33 runes, the choose dialog and the 28
// pictures of each spell's animation (PIC files 60 and 61).
#pragma once

#include "tools/pic_writer.h"

constexpr int SPELL_PIC_FILE = 0x3C;
constexpr int SPELL_ANIM_FILE = 0x3D;
// The entries the two files hold: 0..255 of file 60, 0..251 of file 61.
int standin_spell_entries(int file);
// The picture of id 60 x 256 + n or 61 x 256 + n.
pic_picture standin_spell_picture(int id);
