// Object phrases, verb agreement and content sentences.
#include "engine/phrases.h"

#include <array>
#include <cstring>
#include <string>

#include "engine/objects.h"
#include "engine/scope.h"
#include "system/text/textfile.h"

// Builds each phrase in a buffer on the stack, then prints it or copies it into a ring whose
// pointers stay good until later phrases overwrite them. The listing functions gather the objects
// of a slot into an array and send each one through the same phrase builder, printing the
// separators between. The content sentences keep a running count across the slots, which is
// returned and also decides the line break before a further sentence.
char phrase_ring[PHRASE_RING_SIZE];
int phrase_ring_pos = 0;
int32_t listed_count = 0;
int32_t skip_mode = 0;

namespace {

struct agreement {
    const char* plural;
    const char* singular;
};
constexpr agreement verb_agreement[] = {
    {"are", "is"}, {"were", "was"}, {"have", "has"}, {"do", "does"}, {"go", "goes"},
};

bool ends_with(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The singular form of a plural verb: the agreement table for its last
// word, else the regular endings.
std::string singular_verb(const char* verb) {
    std::string v(verb);
    size_t blank = v.rfind(' ');
    size_t word = blank == std::string::npos ? 0 : blank + 1;
    // Only the last word is compared, and as a whole: "no longer have" gives "no longer has". The
    // word that must agree therefore has to stand last.
    for (const agreement& a : verb_agreement)
        if (v.compare(word, std::string::npos, a.plural) == 0) return v.substr(0, word) + a.singular;
    // The last letter is dropped before "ies": "carry" gives "carries" and "fly" gives "flies",
    // while "play" falls through to a plain "s".
    if (v.size() > 2 && (ends_with(v, "ry") || ends_with(v, "ly"))) return v.substr(0, v.size() - 1) + "ies";
    if (ends_with(v, "ss") || ends_with(v, "zz") || ends_with(v, "sh") || ends_with(v, "ch")) return v + "es";
    return v + "s";
}

// A phrase being built: at most PHRASE_MAX characters, the rest left out;
// with `capital` set the first letter written is made upper case.
struct phrase_builder {
    char text[PHRASE_MAX + 1] = {};
    int length = 0;
    bool capital = false;

    void add(const char* s) {
        for (; s && *s && length < PHRASE_MAX; ++s) {
            char c = *s;
            // Blanks and other signs leave `capital` set, so the first real letter uses it up,
            // even one already in upper case.
            if (capital && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
                if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
                capital = false;
            }
            text[length++] = c;
        }
        text[length] = 0;
    }
    int room() const { return PHRASE_MAX - length; }
};

// The article or pronoun of phrase kind k for obj (null: none).
const char* phrase_word(int kind, int obj) {
    const bool you = obj == player || obj == you_object;
    // OF_SOME outweighs OF_PLURAL: such an object has the article "some" but singular pronouns.
    // print_obj makes the same test for the verb, and the two must stay alike.
    const bool plural = obj_flag(obj, OF_PLURAL) && !obj_flag(obj, OF_SOME);
    const bool person = obj_kind(obj) == OBJ_ACTOR;
    const bool female = obj_flag(obj, OF_FEMALE);
    switch (kind) {
    case PHRASE_DEFINITE:
        return obj_flag(obj, OF_PROPER) ? nullptr : "the";
    case PHRASE_INDEFINITE:
        if (obj_flag(obj, OF_PROPER)) return nullptr;
        if (obj_flag(obj, OF_PLURAL) || obj_flag(obj, OF_SOME)) return "some";
        return obj_flag(obj, OF_AN) ? "an" : "a";
    case PHRASE_SUBJECT:
        return you ? "you" : plural ? "they" : person ? (female ? "she" : "he") : "it";
    case PHRASE_POSSESSIVE:
        return you ? "your" : plural ? "their" : person ? (female ? "her" : "his") : "its";
    case PHRASE_OBJECT:
        return you ? "you" : plural ? "them" : person ? (female ? "her" : "him") : "it";
    case PHRASE_REFLEXIVE:
        return obj == player ? "yourself" : plural ? "themselves" : person ? (female ? "herself" : "himself") : "itself";
    default:
        return nullptr;
    }
}

// The objects of obj's slot, in list order, without the player (and, when
// `also` is not 0, without that object too).
int collect(int obj, int slot, int also, std::array<int16_t, OBJECT_COUNT>& out) {
    int n = 0, steps = 0;
    // The step limit ends a chain that runs in a circle and keeps n within the array.
    for (int c = obj_child(obj, slot); c && steps < OBJECT_COUNT; c = obj_next(c), ++steps)
        if (c != player && c != also) out[n++] = int16_t(c);
    return n;
}

// " a X, a Y and a Z".
void print_list(const std::array<int16_t, OBJECT_COUNT>& list, int n) {
    for (int i = 0; i < n; ++i) {
        // Each phrase brings its own leading blank, so three objects need just "," before the
        // second and " and" before the third.
        if (i > 0) print_plain(i + 1 < n ? "," : " and");
        print_obj(PHRASE_PRINT | PHRASE_INDEFINITE, list[i]);
    }
}

}  // namespace

const char* print_obj(unsigned mode, int obj, const char* verb) {
    if (obj < 1 || obj > OBJECT_COUNT) return nullptr;
    const int kind = int(mode & PHRASE_KIND_MASK);
    phrase_builder b;
    // PHRASE_NOTHING writes no blank here, since a verb brings its own.
    if (kind != PHRASE_NOTHING) {
        if (mode & PHRASE_CAPITAL) b.capital = true;
        else b.add(" ");
    }
    if (const char* word = phrase_word(kind, obj)) {
        b.add(word);
        if (kind == PHRASE_DEFINITE || kind == PHRASE_INDEFINITE) b.add(" ");
    }
    if (kind >= PHRASE_NAME && kind <= PHRASE_INDEFINITE) {
        // Copied at once: the text cache may move the name on the next lookup.
        if (const char* name = get_text(obj_name(obj))) b.add(name);
    }
    if ((mode & PHRASE_VERB) && verb && *verb) {
        const bool unchanged =
            obj == player || obj == you_object || (obj_flag(obj, OF_PLURAL) && !obj_flag(obj, OF_SOME));
        std::string v = unchanged ? std::string(verb) : singular_verb(verb);
        // The verb goes in whole or not at all, unlike a name, which is cut at the limit: with 6
        // characters left, "opens" and its blank just fit.
        if (int(v.size()) + 1 <= b.room()) {
            b.add(" ");
            b.add(v.c_str());
        }
    }
    if (mode & PHRASE_STOP) b.add(".");
    set_obj_flag(obj, OF_MENTIONED);
    if (mode & PHRASE_PRINT) {
        print_plain(b.text);
        return nullptr;
    }
    int need = b.length + 1;
    // A phrase is kept in one piece: at position 1200, one needing 90 bytes would end at 1290,
    // past the ring's 1280, so it starts again at 0.
    if (phrase_ring_pos < 0 || phrase_ring_pos + need > PHRASE_RING_SIZE) phrase_ring_pos = 0;
    char* copy = phrase_ring + phrase_ring_pos;
    std::memcpy(copy, b.text, size_t(need));
    phrase_ring_pos += need;
    return copy;
}

int list_contents(int obj, int slot) {
    std::array<int16_t, OBJECT_COUNT> list{};
    int n = 0, steps = 0;
    const bool room = obj_kind(obj) == OBJ_ROOM;
    for (int c = obj_child(obj, slot); c && steps < OBJECT_COUNT; c = obj_next(c), ++steps)
        if (!(room && c == player)) list[n++] = int16_t(c);
    print_list(list, n);
    return n;
}

int describe_contents(int obj) {
    const int kind = obj_kind(obj);
    listed_count = 0;
    skip_mode = kind == OBJ_ROOM || obj == player;
    // When a room or the player is described, the object the player is in is left out as well; 0
    // matches no object.
    const int player_in = skip_mode ? obj_loc(player) : 0;
    std::array<int16_t, OBJECT_COUNT> list{};
    for (int slot = 0; slot < obj_child_lists(obj); ++slot) {
        if (!slot_visible(obj, slot)) continue;
        int n = collect(obj, slot, player_in, list);
        // An empty slot must be passed over before any opening words are printed.
        if (n == 0) continue;
        if (listed_count > 0) print_plain("\n");
        if (!(obj == player && listed_count == 0)) print_plain("\t");
        const char in_on = obj_flag(obj, OF_SURFACE) ? 'O' : 'I';
        std::string opening;
        if (kind == OBJ_ROOM && obj == current_room) {
            print_plain("You see");
        } else if (kind == OBJ_ACTOR) {
            // Indexed by slot, so each child list of an actor needs an entry; slot 2 takes the
            // verb "have" and no tail.
            static constexpr const char* tails[] = {" holding", " wearing", ""};
            print_obj(PHRASE_PRINT | PHRASE_VERB | PHRASE_CAPITAL | PHRASE_DEFINITE, obj, slot == 2 ? "have" : "are");
            print_plain(tails[slot]);
        } else if (kind != OBJ_ROOM && slot == 0) {
            print_obj(PHRASE_PRINT | PHRASE_VERB | PHRASE_CAPITAL | PHRASE_DEFINITE, obj, "have");
        } else {
            // Reached for a room other than the current one and for the later slots of a
            // container. The returned phrase begins with a blank, giving "In the box you see".
            opening += in_on;
            opening += 'n';
            if (const char* phrase = print_obj(PHRASE_DEFINITE, obj)) opening += phrase;
            opening += " you see";
            print_plain(opening.c_str());
        }
        print_list(list, n);
        listed_count += n;
        if (obj == current_room) print_plain(" here");
        print_plain(".");
    }
    return listed_count;
}
