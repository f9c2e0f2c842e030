// Writers of XMIDI images and the MUS file (see mus_writer.h).
#include "tools/mus_writer.h"
#include "tools/le_bytes.h"

#include <algorithm>
#include <fstream>

namespace {

// Copies exactly four characters without the terminator, so shorter names need padding, as in "CAT
// ".
void put_id(std::vector<uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

// IFF lengths have the high byte first, unlike the little-endian words of put_u16 and put_u32 used
// for the MUS table.
void put32be(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

// An IFF chunk: id, big-endian length, body, a pad byte to an even length.
void put_chunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body) {
    put_id(out, id);
    // The length leaves out the pad byte: a body of 5 bytes is recorded as 5 but takes up 6.
    put32be(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) out.push_back(0);
}

// Splits the value into 7-bit groups, lowest first, then writes them in reverse with bit 7 set on
// all but the last: 200 becomes 81 48. The do loop makes 0 one zero byte, and five groups are
// enough for 32 bits.
void put_vlq(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = uint8_t(v & 0x7F);
        v >>= 7;
    } while (v && n < 5);
    for (int i = n - 1; i >= 0; --i) out.push_back(uint8_t(bytes[i] | (i ? 0x80 : 0)));
}

// An interval of 300 becomes 7F 7F 2E; an interval of 0 writes nothing, so events on one tick
// follow each other directly.
void put_interval(std::vector<uint8_t>& out, uint32_t ticks) {
    while (ticks > 0) {
        uint32_t b = std::min<uint32_t>(ticks, 0x7F);
        out.push_back(uint8_t(b));
        ticks -= b;
    }
}

}  // namespace

xmidi_event xmidi_note(uint32_t tick, int channel, int key, int velocity, uint32_t duration) {
    return {tick, uint8_t(0x90 | (channel & 15)), uint8_t(key & 0x7F), uint8_t(velocity & 0x7F), duration};
}

xmidi_event xmidi_control(uint32_t tick, int channel, int controller, int value) {
    return {tick, uint8_t(0xB0 | (channel & 15)), uint8_t(controller & 0x7F), uint8_t(value & 0x7F), 0};
}

xmidi_event xmidi_program(uint32_t tick, int channel, int program) {
    return {tick, uint8_t(0xC0 | (channel & 15)), uint8_t(program & 0x7F), 0, 0};
}

std::vector<uint8_t> xmidi_event_stream(std::vector<xmidi_event> events, uint32_t end_tick) {
    // Ascending ticks keep the unsigned subtraction below from wrapping. The sort is stable so
    // that a program change given before a note on the same tick still precedes it.
    std::stable_sort(events.begin(), events.end(),
                     [](const xmidi_event& a, const xmidi_event& b) { return a.tick < b.tick; });
    std::vector<uint8_t> out;
    uint32_t now = 0;
    for (const xmidi_event& e : events) {
        put_interval(out, e.tick - now);
        now = e.tick;
        out.push_back(e.status);
        switch (e.status & 0xF0) {
        case 0x90:
            out.push_back(e.data1);
            out.push_back(e.data2);
            // The length travels with the note-on, so a note needs no separate note-off event.
            put_vlq(out, e.duration);
            break;
        case 0xC0: case 0xD0:
            out.push_back(e.data1);
            break;
        default:
            out.push_back(e.data1);
            out.push_back(e.data2);
            break;
        }
    }
    // The test prevents a wrapped, huge interval when end_tick lies before the last event, as the
    // default of 0 usually does.
    if (end_tick > now) put_interval(out, end_tick - now);
    out.insert(out.end(), {0xFF, 0x2F, 0x00});
    return out;
}

// Chunks are built from the inside out, because each length is written ahead of a body that must
// already be complete.
std::vector<uint8_t> xmidi_image(const std::vector<std::vector<uint8_t>>& event_streams) {
    std::vector<uint8_t> info;
    put_u16(info, uint32_t(event_streams.size()));
    std::vector<uint8_t> xdir;
    put_id(xdir, "XDIR");
    put_chunk(xdir, "INFO", info);

    std::vector<uint8_t> cat;
    put_id(cat, "XMID");
    for (const std::vector<uint8_t>& evnt : event_streams) {
        std::vector<uint8_t> form;
        put_id(form, "XMID");
        put_chunk(form, "EVNT", evnt);
        put_chunk(cat, "FORM", form);
    }
    std::vector<uint8_t> out;
    put_chunk(out, "FORM", xdir);
    put_chunk(out, "CAT ", cat);
    return out;
}

std::vector<uint8_t> mus_file_bytes(const std::vector<mus_song>& songs) {
    size_t n = songs.size() * 3;
    if (n > 0xFFFF) return {};
    std::vector<uint8_t> out;
    put_u16(out, uint32_t(n));
    // Offsets count from the start of the file, past the count and the 6-byte entries: with one
    // song the first recording starts at 20. The 64-bit sum lets the check below notice an offset
    // too big for its field.
    uint64_t offset = 2 + 6 * n;
    for (const mus_song& s : songs) {
        for (const std::vector<uint8_t>& r : s.recording) {
            if (r.size() > 0xFFFF || offset > 0xFFFFFFFFu) return {};
            put_u32(out, uint32_t(offset));
            put_u16(out, uint32_t(r.size()));
            offset += r.size();
        }
    }
    // Must visit the recordings in the same order as the table loop, or the offsets would point at
    // the wrong data.
    for (const mus_song& s : songs)
        for (const std::vector<uint8_t>& r : s.recording) out.insert(out.end(), r.begin(), r.end());
    return out;
}

bool write_mus_file(const std::string& path, const std::vector<mus_song>& songs) {
    std::vector<uint8_t> bytes = mus_file_bytes(songs);
    // Even an empty song list yields the two count bytes, so no bytes means refusal; returning
    // here leaves an existing file untouched.
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}
