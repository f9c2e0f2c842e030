// The object names file "OBJECT.DAT": the file read and checked by
// load_objects, then every object's name and short name built into phrases
// (each kind, articles, pronouns and verbs that agree with the name, taken
// in turn over the objects) and measured, and the content sentences of every
// object that holds something.
#include <string>

#include "engine/objects.h"
#include "engine/phrases.h"
#include "fuzz_support.h"
#include "system/base/files.h"
#include "system/text/font.h"

namespace {

std::string printed;
void capture(const char* text) { printed += text; }

void setup() {
    set_print_hook(capture);
    set_file_prefix("TVEIL");
    set_data_path(DATA_FNT, nullptr);
    init_fonts();   // the built-in font measures the names
}

void run(const uint8_t* data, size_t size) {
    fuzz_write_file("object.dat", data, size);
    load_objects();
    reset_objects();
    printed.clear();
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj) {
        // The phrase kinds and forms are taken in turn: each object's name
        // goes through two of them, and every kind and form still meets
        // about 70 names (all nine phrases of all 487 objects took most of
        // an input's time).
        const unsigned kind = PHRASE_NAME + unsigned(obj) % PHRASE_REFLEXIVE;
        print_obj(kind | (obj & 2 ? PHRASE_CAPITAL | PHRASE_STOP : 0), obj);
        if (obj & 1) print_obj(PHRASE_DEFINITE | PHRASE_VERB, obj, "carry");
        else print_obj(PHRASE_INDEFINITE | PHRASE_PRINT, obj);
        text_width(obj_name(obj));
        text_width(obj_short_name(obj));
        if (obj_child_lists(obj) > 0) describe_contents(obj);
    }
}

void cleanup() {}

const fuzz_target target = {setup, run, cleanup};

}  // namespace

TVEIL_FUZZ_TARGET(target)
