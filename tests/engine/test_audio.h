// The audio layer started for an engine test in the current folder: the two
// driver files, a music file of the stand-in songs 0 .. songs - 1 (the
// project's MUS writer), a VOC file whose one entry sounds for a second, and
// a configuration with music (General MIDI) and sound on.  MIDI output goes
// nowhere.  The exit code of a start-up that failed, or -1.  With `voc` the
// VOC file holds those entries instead.
#pragma once

#include <cstdint>
#include <vector>

int start_test_audio(int songs, const std::vector<std::vector<uint8_t>>& voc = {});
// Gives the MIDI output back (the fixture's tear-down).
void stop_test_audio();
