// The validator of the conversation database (see conv_db.h).
#include "engine/conv_db.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// Tests the conversation tables against each other and gathers one message per fault, without
// changing the tables. validate_conversation_db hands a single checker to each pass, so the
// messages come in the order of the passes. The counts must go first: later passes index the
// tables and size their vectors by them, so a count fault ends the run. The other passes only
// report and go on, which is why some repeat a range test before indexing with a value already
// reported as wrong.
struct checker {
    std::vector<std::string> faults;

    // The formats are this file's own.
    __attribute__((format(printf, 2, 3))) void fault(const char* format, ...) {
        // vsnprintf cuts a longer message at 159 characters and still ends it with a zero.
        char line[160];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        faults.emplace_back(line);
    }
};

bool is_say(const conversation_db& db, uint32_t node) { return node < uint32_t(db.say_count); }
bool is_menu(const conversation_db& db, uint32_t node) {
    return node >= MENU_NODE && node - MENU_NODE < uint32_t(db.menu_count);
}

void check_counts(const conversation_db& db, checker& c) {
    struct row {
        const char* name;
        int count, capacity;
        const void* table;
    };
    // Each capacity is an upper limit only, so small tables pass, and an empty table may have a
    // null pointer. Voices are limited by the number of options, portraits by the number of
    // picture identifiers: 0x56D1 - 0x5000 + 1 = 1746.
    const row rows[] = {
        {"text table", db.text_count, DYNAMIC_TEXT, db.texts},
        {"say node table", db.say_count, SAY_NODE_COUNT, db.say_nodes},
        {"option table", db.option_count, CONV_OPTION_COUNT, db.options},
        {"menu table", db.menu_count, CONV_MENU_COUNT, db.menus},
        {"voice table", db.voice_count, CONV_OPTION_COUNT, db.voices},
        {"portrait table", db.portrait_count, LAST_PORTRAIT - FIRST_PORTRAIT + 1, db.portraits},
        {"talk-set overrides", db.talk_override_count, SAY_NODE_COUNT, db.talk_overrides},
    };
    for (const row& r : rows) {
        if (r.count < 0 || r.count > r.capacity) c.fault("%s: %d rows, at most %d", r.name, r.count, r.capacity);
        else if (r.count > 0 && !r.table) c.fault("%s: %d rows but no table", r.name, r.count);
    }
    if (db.option_count > 0 && !db.option_flags) c.fault("option table: no first flags");
    // At most 32767 functions, so the highest identifier is 0x8000 + 32766 = 0xFFFE.
    if (db.dynamic_text_count < 0 || db.dynamic_text_count > int(0xFFFF - DYNAMIC_TEXT))
        c.fault("dynamic texts: %d", db.dynamic_text_count);
    if (db.menu_callback_count < 0) c.fault("menu callbacks: %d", db.menu_callback_count);
}

// The range is tested before the entry is looked at, so texts is not read past its end. `what` and
// `index` only name the record in the message.
void check_text(const conversation_db& db, checker& c, const char* what, int index, uint32_t text, bool dynamic_allowed) {
    if (text >= DYNAMIC_TEXT) {
        if (!dynamic_allowed) c.fault("%s %d: text 0x%X is a dynamic text", what, index, text);
        else if (text - DYNAMIC_TEXT >= uint32_t(db.dynamic_text_count))
            c.fault("%s %d: dynamic text 0x%X has no function", what, index, text);
    } else if (text >= uint32_t(db.text_count)) {
        c.fault("%s %d: text %u is not in the text table", what, index, text);
    } else if (db.texts[text].is_null()) {
        c.fault("%s %d: text %u is empty", what, index, text);
    }
}

void check_say_nodes(const conversation_db& db, checker& c) {
    // The first say node that uses each dynamic text, -1 while there is none.
    std::vector<int> dynamic_user(size_t(db.dynamic_text_count), -1);
    for (int n = 0; n < db.say_count; ++n) {
        const conv_say& s = db.say_nodes[n];
        check_text(db, c, "say node", n, s.text, true);
        // check_text reports an identifier out of range but does not stop the loop, so the range
        // is tested again before it becomes an index. If nodes 4 and 9 both name 0x8002, slot 2
        // holds 4 and node 9 is reported; a third user is also compared with 4.
        if (s.text >= DYNAMIC_TEXT && s.text - DYNAMIC_TEXT < uint32_t(db.dynamic_text_count)) {
            int& user = dynamic_user[s.text - DYNAMIC_TEXT];
            if (user >= 0) c.fault("say node %d: dynamic text 0x%X is used by say node %d too", n, s.text, user);
            else user = n;
        }
        if (!is_say(db, s.next) && !is_menu(db, s.next) && s.next != conv_end)
            c.fault("say node %d: next 0x%X is no node", n, s.next);
    }
}

void check_menus_and_options(const conversation_db& db, checker& c) {
    uint32_t expected_first = 0;
    for (int m = 0; m < db.menu_count; ++m) {
        const conv_menu& menu = db.menus[m];
        if (menu.option_count == 0) c.fault("menu 0x%X: no options", MENU_NODE + m);
        if (menu.first_option != expected_first)
            c.fault("menu 0x%X: first option %u, the menus before end at %u", MENU_NODE + m, menu.first_option,
                    expected_first);
        // Counts on from the menu's own start, so a wrong start is not reported again for menus
        // that follow on from it. Menus of 3 and 2 options must start at 0 and 3, and the option
        // table must then have 5 rows.
        expected_first = menu.first_option + menu.option_count;
        // The number is 1-based, so one equal to the count is the last callback, and 0 passes as
        // none.
        if (menu.callback > uint32_t(db.menu_callback_count))
            c.fault("menu 0x%X: callback %u, the table has %d", MENU_NODE + m, menu.callback, db.menu_callback_count);
    }
    if (expected_first != uint32_t(db.option_count))
        c.fault("menus: cover options up to %u of %d", expected_first, db.option_count);
    for (int o = 0; o < db.option_count; ++o) {
        const conv_option& opt = db.options[o];
        check_text(db, c, "option", o, opt.text, false);
        // Unlike a say node, an option cannot lead straight to a menu.
        if (!is_say(db, opt.next) && opt.next != conv_end)
            c.fault("option %d: next 0x%X is no say node", o, opt.next);
    }
}

void check_voices(const conversation_db& db, checker& c) {
    std::vector<bool> voiced(size_t(db.option_count), false);
    for (int r = 0; r < db.voice_count; ++r) {
        const conv_voice& v = db.voices[r];
        if (!is_menu(db, v.menu)) {
            c.fault("voice row %d: menu 0x%X is no menu", r, v.menu);
            // Without a valid menu there is no record to look the option up in.
            continue;
        }
        const conv_menu& menu = db.menus[v.menu - MENU_NODE];
        if (v.option >= menu.option_count) {
            c.fault("voice row %d: menu 0x%X has no option %u", r, v.menu, v.option);
            continue;
        }
        if (v.voice < FIRST_OPTION_VOICE || v.voice > LAST_OPTION_VOICE)
            c.fault("voice row %d: voice %u is not a player's line", r, v.voice);
        // Turns the index within the menu into one in the option table: option 1 of a menu that
        // starts at 3 is option 4. The bound is needed because a menu with a faulty range has been
        // reported but is still used here. A row with a wrong voice number marks its option too,
        // which saves a second message.
        uint32_t o = menu.first_option + v.option;
        if (o < voiced.size()) voiced[o] = true;
    }
    for (int o = 0; o < db.option_count; ++o)
        if (!voiced[size_t(o)]) c.fault("option %d: no voice row", o);
}

void check_anim(checker& c, int picture, const char* what, const portrait_anim& a) {
    if (a.frames == 0) return;
    // The low byte is the picture's index in its file, and the run must end within those 256. From
    // 0x50FA, 6 frames fit (250 + 6 = 256) and 7 do not.
    if (a.first < FIRST_PORTRAIT || (a.first & 0xFF) + a.frames > 256)
        c.fault("portrait 0x%X: %s 0x%X x %u lies outside one portrait file", picture, what, a.first, a.frames);
    // Every animation is played forward to its end.
    if (a.step != 0) c.fault("portrait 0x%X: %s step %u", picture, what, a.step);
}

void check_portraits(const conversation_db& db, checker& c) {
    for (int p = 0; p < db.portrait_count; ++p) {
        const portrait& r = db.portraits[p];
        if (r.picture < FIRST_PORTRAIT || r.picture > LAST_PORTRAIT)
            c.fault("portrait row %d: picture 0x%X is no portrait", p, r.picture);
        // Looks only at earlier rows, so each pair is compared once. The picture is the key by
        // which open_conversation finds the portrait.
        for (int q = 0; q < p; ++q)
            if (db.portraits[q].picture == r.picture) c.fault("portrait row %d: picture 0x%X twice", p, r.picture);
        if (r.idle_count > PORTRAIT_IDLE_ANIMS) c.fault("portrait 0x%X: %u idle animations", r.picture, r.idle_count);
        // talk_set_for draws a set as a remainder by this count, hence at least one.
        if (r.talk_set_count < 1 || r.talk_set_count > PORTRAIT_TALK_SETS)
            c.fault("portrait 0x%X: %u talk sets", r.picture, r.talk_set_count);
        // Goes through the whole array whatever idle_count says; an unused slot passes when its
        // frames are 0.
        for (const portrait_anim& a : r.idle) check_anim(c, r.picture, "idle animation", a);
        for (const talk_set& t : r.talk) {
            check_anim(c, r.picture, "talk loop", t.loop);
            check_anim(c, r.picture, "lead-in", t.lead_in);
            check_anim(c, r.picture, "lead-out", t.lead_out);
        }
        check_anim(c, r.picture, "intro", r.intro);
        check_anim(c, r.picture, "outro", r.outro);
    }
}

void check_overrides(const conversation_db& db, checker& c) {
    for (int r = 0; r < db.talk_override_count; ++r) {
        const talk_set_override& t = db.talk_overrides[r];
        if (!is_say(db, t.node)) c.fault("talk-set override %d: %u is no say node", r, t.node);
        // The row names a node and no portrait, so the set is held against the array size, not
        // against one portrait's talk_set_count. -1 stands for no talk animation.
        if (t.set < -1 || t.set >= PORTRAIT_TALK_SETS) c.fault("talk-set override %d: talk set %d", r, t.set);
    }
}

}  // namespace

std::vector<std::string> validate_conversation_db(const conversation_db& db) {
    checker c;
    check_counts(db, c);
    if (!c.faults.empty()) return c.faults;   // the tables cannot be read safely
    check_say_nodes(db, c);
    check_menus_and_options(db, c);
    check_voices(db, c);
    check_portraits(db, c);
    check_overrides(db, c);
    return c.faults;
}
