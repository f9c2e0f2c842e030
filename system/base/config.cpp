// The configuration lookup over "CORVAN.INI" and the command line.
#include "system/base/config.h"

#include <cstring>

#include "platform/core.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"

static char empty_ini[1] = "";

char* ini_text = empty_ini;
std::string command_line;

static void upper_case(char* p) {
    for (; *p; p++)
        if (*p >= 'a' && *p <= 'z') *p = char(*p - 'a' + 'A');
}

void read_config(int argc, const char* const* argv, const char* folder) {
    int file = file_open("CORVAN.INI", "rb");
    if (!file) {
        std::string fallback = std::string(folder ? folder : "") + "CORVAN.INI";
        file = file_open(fallback.c_str(), "rb");
    }
    if (!file) {
        con_err("Please run 'INSTALL.EXE' before playing the game.\n");
        dos_exit(1);
    }

    long length = file_length(file);
    if (length < 0) length = 0;
    // One byte more than the file holds, for the NUL (the read stops at the end).
    uint32_t size = length < 0xFFFFFF ? uint32_t(length) + 1 : 0;
    char* text = size ? static_cast<char*>(alloc_fixed(size)) : nullptr;
    if (!text) {
        file_close(file);
        con_out("ERROR: Unable to allocate memory for the configuration file.\n");
        dos_exit(16);
    }
    set_block_type(text, MEM_INI);
    size_t got = file_read(file, text, size);
    text[got < size ? got : size - 1] = 0;
    text[size - 1] = 0;
    file_close(file);
    // The text lives in the memory pools, so it is given back before the
    // pools are at the orderly end: a later start finds no stale text.
    if (ini_text != empty_ini) mem_free(ini_text);
    else dos_atexit(free_config);
    ini_text = text;

    command_line.clear();
    for (int i = 1; i < argc && argv && argv[i]; i++) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
        if (command_line.size() >= COMMAND_LINE_MAX) break;
    }
    if (command_line.size() > COMMAND_LINE_MAX) command_line.resize(COMMAND_LINE_MAX);

    upper_case(ini_text);
    upper_case(command_line.data());
}

static bool at_line_end(char c) { return c == 0 || c == '\r' || c == '\n'; }
static bool is_field_separator(char c) { return c == '\t' || c == ' ' || c == '='; }

// The lookup; `found` tells a missing key from a field whose value reads as -1.
static int lookup(const char* text, const char* key, int field, char* out, int max, bool& found) {
    found = false;
    if (!text || !key || !*key) return -1;
    std::string upper = key;
    upper_case(upper.data());
    const char* p = std::strstr(text, upper.c_str());
    if (!p) return -1;
    found = true;

    for (int i = 0; i < field && !at_line_end(*p); i++) {
        while (!at_line_end(*p) && !is_field_separator(*p)) p++;
        while (is_field_separator(*p)) p++;
    }
    if (at_line_end(*p)) {
        if (out) out[0] = 0;
        return 0;
    }
    if (out) {
        int n = 0;
        while (n < max && !at_line_end(p[n]) && !is_field_separator(p[n])) {
            out[n] = p[n];
            n++;
        }
        out[n] = 0;
    }
    return int(parse_hex(p));
}

int find_config_value(const char* text, const char* key, int field, char* out, int max) {
    bool found;
    return lookup(text, key, field, out, max, found);
}

int config_value(const char* key, int field, char* out, int max) {
    bool found;
    int value = lookup(command_line.c_str(), key, field, out, max, found);
    if (!found) value = lookup(ini_text, key, field, out, max, found);
    return value;
}

void free_config() {
    if (ini_text != empty_ini) mem_free(ini_text);
    ini_text = empty_ini;
    command_line.clear();
}
