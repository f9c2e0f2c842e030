// The object names file "OBJECT.DAT": the file read and checked by
// load_objects, then every object's name and short name built into phrases
// of each kind (articles, pronouns, verbs that agree with the name), and the
// content sentences of every object that holds something.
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
        for (unsigned kind = PHRASE_NAME; kind <= PHRASE_REFLEXIVE; ++kind)
            print_obj(kind | PHRASE_CAPITAL | PHRASE_STOP, obj);
        print_obj(PHRASE_DEFINITE | PHRASE_VERB, obj, "carry");
        print_obj(PHRASE_INDEFINITE | PHRASE_PRINT, obj);
        text_width(obj_name(obj));
        text_width(obj_short_name(obj));
        if (obj_child_lists(obj) > 0) describe_contents(obj);
    }
}

void cleanup() {}

const fuzz_target target = {setup, run, cleanup};

}  // namespace

TVEIL_FUZZ_TARGET(target)
