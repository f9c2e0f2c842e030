// The numbered data files and the file table (see files.h).
#include "system/base/files.h"

#include "platform/core.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core.h"
#include "system/base/le_reader.h"
#include "system/base/memmgr.h"

// ---- the file table ----------------------------------------------------------------------

struct file_entry {
    dos_stream* stream;   // null: closed
    void* buffer;         // the buffer block, null for none (or the fallback)
};

// The index is the stream's DOS handle. A non-null stream marks the slot as taken, and the buffer
// field counts only while it is.
static file_entry file_table[FILE_TABLE_SIZE];
// Static storage, one run per slot, so a file still has a buffer when the pools are full or
// already given back.
static char fallback_buffers[FILE_TABLE_SIZE][FILE_FALLBACK_SIZE];

// The common check of a file number: zero, negative, too large and closed numbers all give null,
// so callers return their failure value without indexing outside the table.
static dos_stream* stream_of(int file) {
    return (file > 0 && file < FILE_TABLE_SIZE) ? file_table[file].stream : nullptr;
}

int file_open(const char* name, const char* mode) {
    dos_stream* s = rt_fopen(name, mode);
    if (!s) return 0;
    int file = rt_fileno(s);
    // The platform hands out handles below FILE_TABLE_SIZE only; a handle with
    // no place in the table (or one already taken) fails the open.
    if (file <= 0 || file >= FILE_TABLE_SIZE || file_table[file].stream) {
        // No slot refers to this stream, so it must be closed here or its handle would stay in
        // use.
        rt_fclose(s);
        return 0;
    }
    // The slot is filled before set_file_buffer runs, because that finds the stream through it;
    // the null buffer keeps it from freeing a block left from an earlier file.
    file_table[file].stream = s;
    file_table[file].buffer = nullptr;
    rt_setvbuf(s, fallback_buffers[file], FILE_FALLBACK_SIZE);
    set_file_buffer(file, FILE_BUFFER_SIZE);
    return file;
}

// A file's buffer is a block of the memory pools, which the exit list gives
// back; before they go, every open file moves onto its own fallback buffer,
// so that a file still open then never reads through memory that is gone.
static bool buffers_given_back_at_exit = false;
static void give_back_file_buffers() {
    // Cleared so that a file buffered after this run registers the routine again.
    buffers_given_back_at_exit = false;
    // Size 0 frees the block and returns before the registration step, so this loop does not put
    // the routine back on the list.
    for (int file = 1; file < FILE_TABLE_SIZE; ++file)
        if (file_table[file].stream && file_table[file].buffer) set_file_buffer(file, 0);
}

void set_file_buffer(int file, uint32_t size) {
    dos_stream* s = stream_of(file);
    if (!s) return;
    // Move the stream onto its fallback buffer before the old block goes, so
    // that pending bytes are flushed from memory that is still ours.
    rt_setvbuf(s, fallback_buffers[file], FILE_FALLBACK_SIZE);
    if (file_table[file].buffer) {
        mem_free(file_table[file].buffer);
        file_table[file].buffer = nullptr;
    }
    // The old block is already free, so its space can serve the new one. The block must be fixed:
    // the stream keeps a plain address, which compaction would leave stale for a moveable block.
    void* block = size ? alloc_fixed(size) : nullptr;
    if (!block) return;   // the fallback buffer stays
    set_block_type(block, MEM_FILE);
    file_table[file].buffer = block;
    rt_setvbuf(s, static_cast<char*>(block), size);
    // The flag is set only when registration succeeds, so after a refusal the next buffer block
    // tries again.
    if (!buffers_given_back_at_exit && dos_atexit(give_back_file_buffers) == 0) buffers_given_back_at_exit = true;
}

int file_close(int file) {
    dos_stream* s = stream_of(file);
    if (!s) return -1;
    // The stream closes before its block is freed, since closing may still write out pending
    // bytes. The slot is cleared even when the close fails, so the number is then no longer valid.
    int result = rt_fclose(s);
    if (file_table[file].buffer) mem_free(file_table[file].buffer);
    file_table[file] = {nullptr, nullptr};
    return result;
}

void close_all_files() {
    for (int file = 1; file < FILE_TABLE_SIZE; ++file)
        if (file_table[file].stream) file_close(file);
}

dos_stream* file_stream(int file) { return stream_of(file); }

size_t file_read(int file, void* buffer, size_t n) {
    dos_stream* s = stream_of(file);
    if (!s || !buffer) return 0;
    if (n == 1) {
        // Kept as an int so that the byte 0xFF, which is 255, stays distinct from a negative end
        // or error result.
        int c = rt_fgetc(s);
        if (c < 0) return 0;
        *static_cast<uint8_t*>(buffer) = uint8_t(c);
        return 1;
    }
    return rt_fread(buffer, 1, n, s);
}

size_t file_write(int file, const void* buffer, size_t n) {
    dos_stream* s = stream_of(file);
    if (!s || !buffer) return 0;
    if (n == 1) return rt_fputc(*static_cast<const uint8_t*>(buffer), s) < 0 ? 0 : 1;
    return rt_fwrite(buffer, 1, n, s);
}

int file_seek(int file, long offset, int origin) {
    dos_stream* s = stream_of(file);
    return s ? rt_fseek(s, offset, origin) : -1;
}

long file_tell(int file) {
    dos_stream* s = stream_of(file);
    return s ? rt_ftell(s) : -1;
}

long file_length(int file) {
    dos_stream* s = stream_of(file);
    return s ? rt_flength(s) : -1;
}

int file_getc(int file) {
    dos_stream* s = stream_of(file);
    return s ? rt_fgetc(s) : -1;
}

int file_putc(int file, int c) {
    dos_stream* s = stream_of(file);
    return s ? rt_fputc(c, s) : -1;
}

char* file_gets(char* buffer, int n, int file) {
    dos_stream* s = stream_of(file);
    return s ? rt_fgets(buffer, n, s) : nullptr;
}

// Formats twice: the first pass only measures, the second fills a string of that size. With "%d"
// and 42, n is 2, the string has 3 bytes and 2 are written.
int file_printf(int file, const char* format, ...) {
    dos_stream* s = stream_of(file);
    if (!s || !format) return -1;
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the second pass needs its own copy.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return -1;
    }
    std::string text(size_t(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    return rt_fwrite(text.data(), 1, size_t(n), s) == size_t(n) ? n : -1;
}

// ---- numbered data files ---------------------------------------------------------------

static const char empty_text[] = "";

const char* data_dirs[DATA_KINDS] = {empty_text, empty_text, empty_text, empty_text,
                                     empty_text, empty_text, empty_text, empty_text};
const char* file_prefix = empty_text;

// The result of data_path (and so of data_file_name).
static char path_text[DOS_MAX_PATH + 1];

// Null becomes the empty text because data_file_name hands the prefix to a %s.
void set_file_prefix(const char* text) { file_prefix = text ? text : empty_text; }

void set_data_path(int kind, char* folder) {
    if (kind < 0 || kind >= DATA_KINDS) return;
    if (!folder) {
        data_dirs[kind] = empty_text;
        return;
    }
    size_t n = std::strlen(folder);
    // data_path adds its own backslash: "DATA\" is cut to "DATA" here and later gives "DATA\NAME".
    // The caller's text is changed, so it must be writable.
    if (n > 0 && folder[n - 1] == '\\') folder[n - 1] = 0;
    data_dirs[kind] = folder;
}

const char* data_path(int kind, const char* name) {
    // The old result is wiped first, so name must not point into an earlier result.
    path_text[0] = 0;
    if (kind < 0 || kind >= DATA_KINDS || !name) return path_text;
    const char* dir = data_dirs[kind];
    size_t dir_len = std::strlen(dir), name_len = std::strlen(name);
    // Folder "PICS" and name "TVEIL012.PIC" give 4 + 1 + 12 = 17 characters. The array has one
    // byte beyond DOS_MAX_PATH for the NUL.
    size_t total = dir_len ? dir_len + 1 + name_len : name_len;
    if (total > DOS_MAX_PATH) return path_text;
    char* p = path_text;
    if (dir_len) {
        std::memcpy(p, dir, dir_len);
        p += dir_len;
        *p++ = '\\';
    }
    std::memcpy(p, name, name_len);
    p[name_len] = 0;
    return path_text;
}

const char* data_file_name(int kind, int n) {
    // Checked here as well as in data_path, because data_extensions is indexed before that call.
    if (kind < 0 || kind >= DATA_KINDS) {
        path_text[0] = 0;
        return path_text;
    }
    // A local array, since data_path clears path_text before it copies the name.
    char name[DOS_MAX_PATH + 1];
    int len = std::snprintf(name, sizeof name, "%s%03d.%s", file_prefix, n, data_extensions[kind]);
    // snprintf returns the length it needed, so a value reaching the array size means the name was
    // cut. Three digits are a minimum: 12 gives "012", 1234 stays "1234".
    if (len < 0 || size_t(len) >= sizeof name) {
        path_text[0] = 0;
        return path_text;
    }
    return data_path(kind, name);
}

int open_data_file(int kind, int n) {
    const char* name = data_file_name(kind, n);
    if (!*name) return 0;
    int file = file_open(name, kind == DATA_SAV_OUT ? "wb" : "rb");
    // Saved games are probed slot by slot; every other data file the game
    // asks for belongs to the data set.
    if (!file && kind != DATA_SAV_IN && kind != DATA_SAV_OUT) plat_report_missing(name);
    return file;
}

// Opens the stream directly, so the probe takes no table slot and no buffer block.
int file_exists(const char* name) {
    dos_stream* s = rt_fopen(name, "rb");
    if (!s) return 0;
    rt_fclose(s);
    return 1;
}

long data_file_length(int file) { return file_length(file); }

int data_file_seek(int file, long offset) { return file_seek(file, offset, SEEK_SET); }

int read_byte(int file) { return file_getc(file); }

int read_word(int file) {
    uint8_t b[2];
    if (file_read(file, b, sizeof b) != sizeof b) return -1;
    // Bytes 34 12 (hex) give 0x1234. Results run from 0 to 65535, so -1 can only mean failure.
    return le_reader(b, sizeof b).u16();
}

size_t read_data(int file, void* buffer, size_t n) { return file_read(file, buffer, n); }

int close_data_file(int file) { return file_close(file); }

size_t read_items(int file, void* buffer, size_t size, size_t count) {
    dos_stream* s = stream_of(file);
    return s ? rt_fread(buffer, size, count, s) : 0;
}

// Text "AB" at the end of the file returns 0 although both characters are already stored. The
// length is not returned, so the caller must look for the newline or rely on n.
int read_line(int file, char* buffer, int n) {
    if (!stream_of(file) || !buffer) return 0;
    for (int i = 0; i < n; i++) {
        int c = file_getc(file);
        if (c < 0) return 0;
        buffer[i] = char(c);
        if (c == '\n') break;
    }
    return 1;
}

// The mask turns -1 into 255, so a negative result means only a failed write.
int write_byte(int file, int value) { return file_putc(file, value & 0xFF); }

int write_word(int file, int value) {
    // Low byte first, matching read_word. If the second byte fails, the first has already been
    // passed to the stream.
    if (file_putc(file, value & 0xFF) < 0) return -1;
    if (file_putc(file, (value >> 8) & 0xFF) < 0) return -1;
    return value & 0xFFFF;
}

size_t write_data(int file, const void* buffer, size_t n) { return file_write(file, buffer, n); }

size_t write_items(int file, const void* buffer, size_t size, size_t count) {
    dos_stream* s = stream_of(file);
    return s ? rt_fwrite(buffer, size, count, s) : 0;
}
