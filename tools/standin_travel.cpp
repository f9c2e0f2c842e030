// The stand-in pictures of the travel map and the clock (see standin_travel.h).
#include "tools/standin_travel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

// The single source for positions on the maps: landing_spot finds a row by room, map_picture by
// map. Moving a label here also moves its landing mark, and with it the routes and ships tied to
// that room. No row names map 4, so its picture shows sea and island without marks.
const standin_map_destination standin_map_destinations[7] = {
    {1, 1, 43, 404, 324}, {1, 2, 93, 122, 117}, {2, 1, 201, 370, 12}, {2, 2, 251, 132, 244},
    {3, 1, 303, 46, 187}, {3, 2, 357, 544, 182}, {3, 3, 338, 330, 213},
};

namespace {

constexpr int MAP_FIRST = 0x4B00;   // 19200: maps 1..4
// The last id in file 78. Its low byte, 92, makes standin_travel_entries report 93 entries, and
// the sequence of 53 pictures from 20008 ends exactly here.
constexpr int TRAVEL_LAST = 20060;
constexpr int SCREEN_W = 640, SCREEN_H = 480;

struct point {
    int x, y;
};

// A line `thick` pixels wide from a to b.
void draw_line(pic_canvas& c, point a, point b, int thick, uint8_t colour) {
    // One step per pixel of the longer axis leaves no gaps in the line. The 1 keeps the division
    // below valid when a and b are the same point.
    int steps = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1});
    for (int i = 0; i <= steps; ++i) {
        int x = a.x + (b.x - a.x) * i / steps, y = a.y + (b.y - a.y) * i / steps;
        // A thickness of 3 covers x - 1 to x + 1, and 1 covers x alone. An even thickness puts its
        // extra pixel on the left and top.
        c.fill(x - thick / 2, y - thick / 2, x + (thick - 1) / 2, y + (thick - 1) / 2, colour);
    }
}

pic_picture placed(pic_picture p, point at) {
    // Placements are unsigned 16-bit, so a negative coordinate would wrap to a huge one; it is
    // held at 0 instead.
    p.items = {{uint16_t(std::max(at.x, 0)), uint16_t(std::max(at.y, 0))}};
    return p;
}

// ---- the travel map --------------------------------------------------------------------------

// Where the ship stands at a landing room: the landing mark left of its label.
point landing_spot(int room) {
    for (const standin_map_destination& d : standin_map_destinations)
        if (d.room == room) return {d.x - 9, d.y + 7};
    // A room missing from the table gets the middle of the screen, not an error, so a mistyped
    // room shows up only as a misplaced picture.
    return {SCREEN_W / 2, SCREEN_H / 2};
}

point midway(point a, point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Every sequence of small pictures, each along its way.
struct sequence {
    // Covers the ids first to first + count - 1.
    int first, count;
    point from, to;
};
const sequence* find_sequence(int id) {
    // Built once, on the first call, so the pointers handed out stay valid until the program ends.
    // The id ranges must not overlap, because the first match wins.
    static const sequence sequences[] = {
        // The ship's routes between landing rooms.
        {19491, 70, landing_spot(93), landing_spot(43)},
        {19456, 35, landing_spot(43), landing_spot(93)},
        {19561, 49, landing_spot(251), landing_spot(201)},
        {19610, 72, landing_spot(201), landing_spot(251)},
        {19712, 59, landing_spot(338), landing_spot(303)},
        {19682, 21, landing_spot(338), landing_spot(357)},
        {19968, 40, landing_spot(303), landing_spot(338)},
        {20008, 53, landing_spot(303), landing_spot(357)},
        {19835, 44, landing_spot(357), landing_spot(338)},
        {19771, 64, landing_spot(357), landing_spot(303)},
        // Routes drawn as they open.
        {19217, 10, landing_spot(43), landing_spot(93)},
        {19227, 10, landing_spot(93), {600, 40}},
        {19237, 7, landing_spot(357), landing_spot(338)},
        {19244, 7, landing_spot(303), landing_spot(357)},
        // First arrivals in the realms.
        {19252, 33, {620, 460}, landing_spot(43)},
        {19286, 39, {620, 460}, landing_spot(201)},
        {19326, 27, {620, 460}, landing_spot(303)},
        // The two scenes of map 1.
        {19879, 42, landing_spot(93), {620, 20}},
        {19921, 37, landing_spot(43), {20, 460}},
    };
    for (const sequence& s : sequences)
        if (id >= s.first && id < s.first + s.count) return &s;
    return nullptr;
}

pic_picture sequence_picture(int id, const sequence& s) {
    constexpr int W = 28, H = 18;
    // Dividing by count - 1 puts the first picture exactly on `from` and the last on `to`; the
    // lower bound of 1 prevents a division by zero for a single picture.
    int i = id - s.first, last = std::max(s.count - 1, 1);
    // The way is followed by the picture's middle, hence the half sizes taken off. Id 19491 is
    // centred on room 93's mark at (113, 124); id 19560, with i = 69, on room 43's at (395, 331),
    // so its top-left is (381, 322).
    point at = {s.from.x + (s.to.x - s.from.x) * i / last - W / 2, s.from.y + (s.to.y - s.from.y) * i / last - H / 2};
    pic_picture p = placed(id_picture(id, W, H), at);
    p.delay = 1;
    return p;
}

// The sea, an island, and a landing mark beside every destination's label.
pic_picture map_picture(int id) {
    int map = id - MAP_FIRST + 1;
    pic_picture p = solid_picture(SCREEN_W, SCREEN_H, 100);
    p.flags = PICW_PALETTE;
    p.palette = standin_palette();
    pic_canvas c{p};
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) {
            // An ellipse about (320, 245), reaching from 40 to 600 across and from 30 to 460 down.
            double dx = (x - 320) / 280.0, dy = (y - 245) / 215.0;
            // Each map gets its own shade within the green ramp, from 66 for map 1 to 78 for map
            // 4.
            if (dx * dx + dy * dy <= 1.0) c.put(x, y, uint8_t(62 + map * 4));
        }
    c.frame(0, 0, SCREEN_W - 1, SCREEN_H - 1, 15);
    for (const standin_map_destination& d : standin_map_destinations) {
        if (d.map != map) continue;
        point at = landing_spot(d.room);
        // The mark is 11 pixels wide and ends 4 pixels left of the label's x, so it does not run
        // into the label.
        c.fill(at.x - 5, at.y - 5, at.x + 5, at.y + 5, 16);
        c.frame(at.x - 5, at.y - 5, at.x + 5, at.y + 5, 0);
    }
    c.text(8, 460, pic_id_text(id), 15, 2);
    return p;
}

pic_picture travel_picture(int id) {
    // Maps, sequences and the single ids below are disjoint ranges. An id in none of them still
    // gets a picture showing its number, without a placement.
    if (id >= MAP_FIRST && id < MAP_FIRST + 4) return map_picture(id);
    if (const sequence* s = find_sequence(id)) return sequence_picture(id, *s);
    switch (id) {
    // Route overlays: halfway along their routes.
    case 19204: return placed(id_picture(id, 48, 16), midway(landing_spot(43), landing_spot(93)));
    // The far end (600, 40) has no landing room and must match the end of the sequence from 19227.
    // The midpoint becomes the overlay's top-left, here (356, 82).
    case 19205: return placed(id_picture(id, 48, 16), midway(landing_spot(93), {600, 40}));
    case 19206: return placed(id_picture(id, 48, 16), midway(landing_spot(357), landing_spot(338)));
    case 19207: return placed(id_picture(id, 48, 16), midway(landing_spot(303), landing_spot(357)));
    // The ship above its landing mark.
    case 19208: return placed(id_picture(id, 36, 20), {landing_spot(43).x - 18, landing_spot(43).y - 36});
    case 19209: return placed(id_picture(id, 36, 20), {landing_spot(93).x - 18, landing_spot(93).y - 36});
    case 19211: return placed(id_picture(id, 36, 20), {landing_spot(251).x - 18, landing_spot(251).y - 36});
    // Room 201's mark is at y = 19, too near the top edge for a ship 36 pixels higher, so this one
    // goes below the mark.
    case 19212: return placed(id_picture(id, 36, 20), {landing_spot(201).x - 18, landing_spot(201).y + 12});
    case 19213: return placed(id_picture(id, 36, 20), {landing_spot(303).x - 18, landing_spot(303).y - 36});
    case 19214: return placed(id_picture(id, 36, 20), {landing_spot(338).x - 18, landing_spot(338).y - 36});
    case 19215: return placed(id_picture(id, 36, 20), {landing_spot(357).x - 18, landing_spot(357).y - 36});
    // The ships of the two scenes, and the realms' first arrivals.
    case 19210: return placed(id_picture(id, 36, 20), {40, 410});
    case 19216: return placed(id_picture(id, 36, 20), {540, 60});
    // Each of these three ids comes directly before the arrival sequence of its realm: 19252,
    // 19286 and 19326.
    case 19251:
    case 19285:
    case 19325: return placed(id_picture(id, 160, 100), {440, 360});
    default: return id_picture(id, 64, 32);
    }
}

// ---- the clock --------------------------------------------------------------------------------------

constexpr int FACE = 0x4400;   // 17408
constexpr int HANDS = 50;
constexpr point centre = {322, 184};
// The hand is shorter than the distance to any tick, the nearest being about 115 pixels from the
// centre.
constexpr int DIAL_RADIUS = 150, HAND_LENGTH = 110;
constexpr uint8_t DIAL_COLOUR = 190, BACK_COLOUR = 6;

struct tick {
    point at;
    const char* key;
};
constexpr tick ticks[5] = {{{322, 55}, "M"}, {{440, 153}, "T"}, {{392, 280}, "C"}, {{256, 278}, "W"}, {{208, 156}, "D"}};

pic_picture face() {
    pic_picture p = solid_picture(SCREEN_W, SCREEN_H, BACK_COLOUR);
    p.flags = PICW_PALETTE;
    p.palette = standin_palette();
    pic_canvas c{p};
    for (int y = centre.y - DIAL_RADIUS; y <= centre.y + DIAL_RADIUS; ++y)
        for (int x = centre.x - DIAL_RADIUS; x <= centre.x + DIAL_RADIUS; ++x) {
            int dx = x - centre.x, dy = y - centre.y;
            if (dx * dx + dy * dy <= DIAL_RADIUS * DIAL_RADIUS) c.put(x, y, DIAL_COLOUR);
        }
    for (const tick& t : ticks) {
        draw_line(c, centre, t.at, 1, 12);
        c.fill(t.at.x - 4, t.at.y - 4, t.at.x + 4, t.at.y + 4, 0);
        // The key letter beyond the tick, away from the centre.
        int dx = t.at.x - centre.x, dy = t.at.y - centre.y;
        // Cannot be zero, since no tick lies on the centre.
        double len = std::sqrt(double(dx * dx + dy * dy));
        // Goes 22 pixels further along the same ray, then back by about half a letter. For "M",
        // straight above the centre, this gives (318, 26).
        int lx = t.at.x + int(dx / len * 22) - 4, ly = t.at.y + int(dy / len * 22) - 7;
        c.text(lx, ly, t.key, 15, 3);
    }
    c.text(8, 460, pic_id_text(FACE), 15, 2);
    return p;
}

// Position p's hand: a line from the centre towards p x 7.2 degrees
// clockwise from the top, on the dial's colour.
pic_picture hand(int id) {
    int pos = id - FACE - 1;
    double a = pos * 2.0 * std::numbers::pi / HANDS;
    // Screen y grows downwards, so the cosine is subtracted: position 0 points up to (322, 74),
    // position 25 down to (322, 294), and position 10, at 72 degrees, to (427, 150).
    point tip = {centre.x + int(std::lround(std::sin(a) * HAND_LENGTH)), centre.y - int(std::lround(std::cos(a) * HAND_LENGTH))};
    // The picture is just the box around the hand. The margin of 3 holds the line's thickness and
    // keeps an upright hand from becoming a sliver: position 0 gives 7 x 117 pixels.
    int x1 = std::min(centre.x, tip.x) - 3, y1 = std::min(centre.y, tip.y) - 3;
    int x2 = std::max(centre.x, tip.x) + 3, y2 = std::max(centre.y, tip.y) + 3;
    pic_picture p = solid_picture(uint16_t(x2 - x1 + 1), uint16_t(y2 - y1 + 1), DIAL_COLOUR);
    pic_canvas c{p};
    // The line is drawn in the picture's own coordinates, so the box's corner is subtracted here
    // and given back as the placement.
    draw_line(c, {centre.x - x1, centre.y - y1}, {tip.x - x1, tip.y - y1}, 3, 0);
    p.delay = 1;
    return placed(p, {x1, y1});
}

// Position p's hub over the centre, in a colour of its own, showing p.
pic_picture hub(int id) {
    int pos = id - FACE - 1 - HANDS;
    pic_picture p = solid_picture(24, 12, uint8_t(CLOCK_HUB_COLOUR + pos));
    pic_canvas c{p};
    // Adding 100 and dropping the first digit pads to two digits: position 7 reads "07".
    c.text(5, 4, std::to_string(100 + pos).substr(1), 0, 1);
    return placed(p, {CLOCK_HUB_X, CLOCK_HUB_Y});
}

}  // namespace

int standin_travel_entries(int file) {
    if (file >= TRAVEL_PIC_FIRST_FILE && file < TRAVEL_PIC_LAST_FILE) return 256;
    if (file == TRAVEL_PIC_LAST_FILE) return (TRAVEL_LAST & 0xFF) + 1;
    // The face, then 50 hands, then 50 hubs: 101 entries.
    if (file == CLOCK_PIC_FILE) return 1 + 2 * HANDS;
    return 0;
}

pic_picture standin_travel_picture(int id) {
    if (id == FACE) return face();
    if (id > FACE && id <= FACE + HANDS) return hand(id);
    if (id > FACE + HANDS && id <= FACE + 2 * HANDS) return hub(id);
    return travel_picture(id);
}
