// The stand-in data of the book reader and the framed scenes (see
// standin_books.h).
#include "tools/standin_books.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "screens/book_pages.h"
#include "screens/framed_scene.h"
#include "world/books.h"

namespace {

constexpr int SCREEN_W = 320, SCREEN_H = 200;
constexpr int FIRST_BOOK_SECTION = 0x23;

// Colours of the stand-in palette: 0..15 the grey ramp, then ramps of hue.
constexpr uint8_t DARK = 2, PAGE = 14, PAGE_EDGE = 8, SPINE = 6, LEAF = 15, LEAF_EDGE = 5;
constexpr uint8_t COVER = 66, COVER_EDGE = 12, RIBBON = 60;
// The frame keeps its colours 16..31 over every file's palette: it is drawn in them.
constexpr uint8_t SCENE_BACK = 27, SCENE_EDGE = 16, CAPTION_FILL = 21;

constexpr int PIC_BASE = 0x4300;        // 17152, the open book
constexpr int PIC_LAST_STEP = 0x4312;   // 17170
constexpr int PIC_RIBBON = 0x4313, PIC_PLATE = 0x4314;

pic_picture screen_picture(uint8_t colour, bool palette) {
    pic_picture p = solid_picture(SCREEN_W, SCREEN_H, colour);
    p.flags = PICW_LOW_RES | (palette ? PICW_PALETTE : 0);
    if (palette) p.palette = standin_palette();
    return p;
}

// The open book: two pages on a dark ground; the text goes on the right one.
pic_picture open_book() {
    pic_picture p = screen_picture(DARK, false);
    pic_canvas c{p};
    c.fill(6, 2, 104, 196, PAGE);
    c.fill(106, 2, 300, 196, PAGE);
    c.frame(6, 2, 300, 196, PAGE_EDGE);
    c.fill(104, 2, 106, 196, SPINE);
    c.text(276, 190, pic_id_text(PIC_BASE), PAGE_EDGE);
    return p;
}

// Step k of the turning page: a leaf standing up over the pages, further
// left at each step, placed by its first placement item.
pic_picture turning_step(int k) {
    pic_picture p = solid_picture(20, 195, LEAF);
    p.flags = PICW_LOW_RES;
    pic_canvas c{p};
    c.fill(0, 0, 1, 194, LEAF_EDGE);
    c.frame(0, 0, 19, 194, LEAF_EDGE);
    c.text(3, 94, std::to_string(k), LEAF_EDGE);
    p.items = {{uint16_t(282 - (k - 1) * 16), 2}};
    return p;
}

pic_picture placed(pic_picture p, int x, int y) {
    p.items = {{uint16_t(x), uint16_t(y)}};
    return p;
}

// A book as it lies closed: its cover in the middle of the screen.
pic_picture closed_book(int id) {
    pic_picture p = screen_picture(DARK, true);
    pic_canvas c{p};
    c.fill(90, 16, 230, 184, uint8_t(COVER + (id >> 8) % 9 * 3));
    c.frame(90, 16, 230, 184, COVER_EDGE);
    c.frame(96, 22, 224, 178, COVER_EDGE);
    c.text(120, 90, pic_id_text(id), LEAF, 4);
    return p;
}

// The sizes of the pictures that page codes put on pages; each lies on the
// page side its position gives.
struct page_picture_size {
    int id, width, height;
};
constexpr page_picture_size page_picture_sizes[] = {
    {0x1502, 150, 96}, {0x1503, 58, 100}, {0x1803, 70, 80}, {0x1602, 80, 60}, {0x1B02, 100, 60},
};

// Every picture a book names: its intro picture, the closed book, and the
// pictures of its page codes.
struct book_picture {
    int id;
    pic_picture (*make)(int id);
};

pic_picture intro_picture(int id) { return id_picture(id, SCREEN_W, SCREEN_H, PICW_LOW_RES | PICW_PALETTE); }

pic_picture page_art(int id) {
    int w = 64, h = 48;
    for (const page_picture_size& s : page_picture_sizes)
        if (s.id == id) w = s.width, h = s.height;
    return id_picture(id, uint16_t(w), uint16_t(h), PICW_LOW_RES);
}

std::vector<book_picture> pictures_of_file(int file) {
    std::vector<book_picture> list;
    for (const book_record& b : world_book_table) {
        if (b.intro_picture >= 0 && (b.intro_picture >> 8) == file) list.push_back({b.intro_picture, intro_picture});
        if (b.book_picture >= 0 && (b.book_picture >> 8) == file) list.push_back({b.book_picture, closed_book});
        for (int e = 0; e < b.entry_count; ++e) {
            const char* code = b.pages[e].literal();
            if (!code) continue;
            if (uint8_t(code[0]) == PAGE_SKIP_BACK && code[1]) code += 2;
            ::page_picture at;
            if (parse_page_picture(code, &at) && (at.id >> 8) == file) list.push_back({at.id, page_art});
        }
    }
    return list;
}

// ---- the texts -------------------------------------------------------------------------------

constexpr const char* words[] = {
    "the",   "old",    "road",  "ran",    "under", "grey",  "stone", "and",    "silver", "water",
    "where", "lamps",  "burn",  "low",    "a",     "ship",  "waits", "for",    "wind",   "from",
    "far",   "realms", "of",    "quiet",  "bells", "rings", "cold",  "light",  "over",   "hills",
    "many",  "hands",  "wrote", "slowly", "this",  "book",  "keeps", "secret", "runes",  "inside",
};
constexpr int WORD_COUNT = int(sizeof words / sizeof words[0]);

// Texts of more words than the usual page: a book's long texts, and the
// short ones joined to a page.
struct text_length {
    int section, entry, words;
};
constexpr text_length text_lengths[] = {
    {0x23, 1, 230}, {0x23, 3, 10},  {0x24, 5, 240}, {0x24, 20, 200}, {0x27, 1, 300},
    {0x2A, 20, 220}, {0x2A, 30, 260}, {0x2B, 3, 10}, {0x2B, 4, 200}, {0x2B, 6, 260},
};

int words_of(int section, int entry) {
    for (const text_length& t : text_lengths)
        if (t.section == section && t.entry == entry) return t.words;
    return 25 + entry * 13 % 40;
}

}  // namespace

int standin_book_entries(int file) {
    if (file == BOOK_READER_PIC_FILE) return (PIC_PLATE & 0xFF) + 1;
    if (file < BOOK_PIC_FIRST_FILE || file > BOOK_PIC_LAST_FILE) return 0;
    int last = -1;
    for (const book_picture& p : pictures_of_file(file)) last = std::max(last, p.id & 0xFF);
    return last + 1;
}

pic_picture standin_book_picture(int id) {
    if (id == SCENE_FRAME_ID) {
        // The frame around the animation area and the caption box.
        pic_picture p = screen_picture(SCENE_BACK, true);
        pic_canvas c{p};
        c.fill(SCENE_AREA_X, SCENE_AREA_Y, SCENE_AREA_X + SCENE_AREA_WIDTH - 1, SCENE_AREA_Y + SCENE_AREA_HEIGHT - 1, 0);
        c.frame(SCENE_AREA_X - 2, SCENE_AREA_Y - 2, SCENE_AREA_X + SCENE_AREA_WIDTH + 1,
                SCENE_AREA_Y + SCENE_AREA_HEIGHT + 1, SCENE_EDGE);
        c.fill(27, 133, 292, 193, CAPTION_FILL);
        c.frame(25, 131, 294, 195, SCENE_EDGE);
        c.text(298, 4, "28", SCENE_EDGE);
        c.text(298, 12, "00", SCENE_EDGE);
        return p;
    }
    if (id == PIC_BASE) return open_book();
    if (id > PIC_BASE && id <= PIC_LAST_STEP) return turning_step(id - PIC_BASE);
    if (id == PIC_RIBBON) return placed(solid_picture(8, 40, RIBBON), 20, 0);
    if (id == PIC_PLATE) return placed(id_picture(id, 40, 12, PICW_LOW_RES), 40, 182);
    for (const book_picture& p : pictures_of_file(id >> 8))
        if (p.id == id) return p.make(id);
    return id_picture(id, 64, 32, PICW_LOW_RES);
}

bool standin_book_text(int section, int entry, std::string* text) {
    int book = section - FIRST_BOOK_SECTION;
    if (book < 0 || book >= BOOK_COUNT) return false;
    const book_record& b = world_book_table[size_t(book)];
    if (entry < 0 || entry >= b.entry_count) return false;
    text_ref r = b.pages[entry];
    if (!r.is_ref() || r.section() != section || r.number() != entry) return false;
    char id[16];
    std::snprintf(id, sizeof id, "[%02X:%04X]", unsigned(section), unsigned(entry));
    std::string t;
    // The frontispiece of book 2 starts under its picture.
    if (section == 0x25 && entry == 1) t = std::string(11, '\n');
    t += id;
    int n = words_of(section, entry);
    for (int i = 0; i < n; ++i) {
        t += ' ';
        std::string w = words[(section * 31 + entry * 17 + i * 7) % WORD_COUNT];
        if (i % 9 == 0) w[0] = char(w[0] - 'a' + 'A');
        t += w;
        if (i % 9 == 8 || i == n - 1) t += '.';
    }
    *text = t;
    return true;
}
