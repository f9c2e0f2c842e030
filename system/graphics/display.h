// Display start-up: one call brings the display side of the system library
// up in a fixed order: the 640 x 480 graphics mode, the mouse, palette
// cycling, the fonts and the text windows.  Two configuration keys tune it by
// their mere presence: "XMOUSE" (no movement handler and no interrupt-time
// cursor tick: the cursor follows the mouse when the program polls it) and
// "NOCYCLE" (no palette cycling).
#pragma once

extern int pointer_handler_wanted;   // 1 unless "XMOUSE" is given
extern int palette_cycling_wanted;   // 1 unless "NOCYCLE" is given

void init_video();
// The graphics part: mode 5, no background animations, no PIC file open.
void init_graphics();
