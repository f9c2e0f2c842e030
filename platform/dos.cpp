// DOS file services over the host file system: path mapping, the run-time's
// buffered streams on the program's own handle table, directory search,
// deletion, and the DOS clock.
//
// Streams keep their own buffer (the caller's from rt_setvbuf, or a small one
// of their own) over an unbuffered FILE*, so re-buffering a stream in the
// middle of its life is always safe: pending writes are flushed and read-ahead
// is given back to the file position first.
//
// Below that buffer a file opened only for reading is read in one of two
// ways.  A large one (the game's data files: pictures, sounds, clips) is
// mapped into memory at open, privately and read-only, and reads copy out of
// the mapping: one copy from the system's file cache instead of a host read
// into a read-ahead buffer and a second copy out of it.  Bytes beyond the
// length it had at open are read from the file itself.  A mapped file that
// another program shortens while the game runs cannot crash it: the fault on
// a page past the new end is caught, that page reads as zeros, the read
// reports an error, and the stream reads through the file from then on
// (where it now ends).  Smaller files get a 64 KB read-ahead of the host's
// stream instead.
#include "platform/dos.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <csignal>
#include <dirent.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

#include "host/host.h"
#include "platform/core.h"

// ---- errors -----------------------------------------------------------------------------

static std::string last_error;

static void note_error(int err) { last_error = std::strerror(err); }

const char* rt_strerror() { return last_error.c_str(); }

// ---- path mapping -------------------------------------------------------------------------

static bool is_separator(char c) { return c == '\\' || c == '/'; }

static char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
static char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

static bool same_ignoring_case(const std::string& a, const char* b) {
    size_t n = a.size();
    if (std::strlen(b) != n) return false;
    for (size_t i = 0; i < n; i++)
        if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
    return true;
}

static std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

static bool is_directory(const std::string& path) {
    struct stat st;
    return stat(path.empty() ? "." : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Finds `name` in the folder `dir`: an exact match first, else the
// case-insensitive match that sorts lowest (so the choice never depends on the
// order of the listing).  Returns false when there is none.
static bool match_component(const std::string& dir, const std::string& name, std::string& found) {
    struct stat st;
    if (name == "." || name == ".." || lstat(join(dir, name).c_str(), &st) == 0) {
        found = name;
        return true;
    }
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool any = false;
    while (dirent* e = readdir(d)) {
        if (same_ignoring_case(name, e->d_name) && (!any || found > e->d_name)) {
            found = e->d_name;
            any = true;
        }
    }
    closedir(d);
    return any;
}

// The host folder that stands for drive `letter`; asks the critical-error
// handler while it does not exist.  Empty result and false: no mapping
// (the drive prefix is dropped).
static bool drive_folder(char letter, std::string& folder, bool& mapped) {
    char var[] = "TVEIL_DRIVE_X";
    var[sizeof var - 2] = letter;
    const char* value = std::getenv(var);
    mapped = value && *value;   // an empty variable counts as none
    if (!mapped) {
        folder.clear();
        return true;
    }
    folder = value;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    for (int retries = 0;; retries++) {
        if (is_directory(folder)) return true;
        int answer = dos_critical_error(letter - 'A', CRIT_ERROR_NOT_READY);
        if (answer != CRIT_RETRY || retries >= DOS_CRITICAL_RETRIES) {
            note_error(ENOENT);
            return false;
        }
    }
}

bool dos_map_path(const char* dos_path, std::string& host_path, bool must_exist) {
    if (!dos_path || !*dos_path) {
        note_error(ENOENT);
        return false;
    }
    size_t len = std::strlen(dos_path);
    if (len > DOS_MAX_PATH) {
        note_error(ENAMETOOLONG);
        return false;
    }
    const char* p = dos_path;
    std::string base;
    char letter = upper_ascii(p[0]);
    if (letter >= 'A' && letter <= 'Z' && p[1] == ':') {
        bool mapped = false;
        if (!drive_folder(letter, base, mapped)) return false;
        p += 2;
        // Unmapped drive: the rest is taken relative to the current folder,
        // even when it starts at the drive's root.
        while (is_separator(*p)) p++;
    } else if (is_separator(*p)) {
        base = "/";
    }

    std::vector<std::string> parts;
    while (*p) {
        while (is_separator(*p)) p++;
        const char* start = p;
        while (*p && !is_separator(*p)) p++;
        if (p > start) parts.emplace_back(start, p);
    }

    std::string path = base;
    for (size_t i = 0; i < parts.size(); i++) {
        bool last = i + 1 == parts.size();
        std::string found;
        if (!match_component(path, parts[i], found)) {
            if (last && !must_exist && is_directory(path)) {
                found = parts[i];
            } else {
                note_error(ENOENT);
                return false;
            }
        }
        path = join(path, found);
    }
    host_path = path.empty() ? "." : path;
    return true;
}

// ---- streams ----------------------------------------------------------------------------

struct dos_stream {
    FILE* file = nullptr;
    int handle = 0;
    bool can_read = false, can_write = false;
    bool wrote = false;                 // something was written: stamp the file at close
    std::vector<char> own;              // used while the caller has given no buffer
    // The FILE's own buffer (read-only files), page-aligned: the C library's
    // copies out of it then keep the alignment of the file offsets, and its
    // large copies run slowest on some processors when the destination lies
    // just above the source modulo 4 KB.
    std::unique_ptr<char, void (*)(void*)> host_ahead{nullptr, std::free};
    char* buf = nullptr;
    size_t size = 0;
    size_t rpos = 0, rlen = 0;          // read-ahead: buf[rpos, rlen) not yet handed out
    size_t wlen = 0;                    // bytes of buf waiting to be written
    // A mapped file: the mapping (kept until close), the bytes still read
    // from it (0 once a fault was caught), the stream's own host position
    // (the FILE's is not used) and its error flag.
    const char* map = nullptr;
    size_t map_length = 0, map_readable = 0;
    long map_pos = 0;
    bool map_error = false;
};

constexpr size_t OWN_BUFFER_SIZE = 512;
constexpr size_t HOST_READ_AHEAD = 65536;
// Read-only files at least this long are mapped.
constexpr size_t MAP_MIN_LENGTH = 65536;

static dos_stream* handle_table[DOS_MAX_HANDLES];

// ---- mapped files -----------------------------------------------------------------------

// The mappings of the open mapped files, by handle, for the fault handler.
struct mapped_range {
    uintptr_t start = 0, end = 0;
};
static mapped_range mapped_ranges[DOS_MAX_HANDLES];
static volatile sig_atomic_t mapping_fault = 0;
static uintptr_t page_size = 4096;
static struct sigaction previous_bus_action;
static bool bus_handler_installed = false;

// A fault on a page of a mapped file (the file was shortened under it): the
// page becomes a page of zeros and the read that touched it is told.  Any
// other fault goes back to the handler that was there before, and repeats.
static void on_bus_fault(int sig, siginfo_t* info, void* context) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
    for (const mapped_range& r : mapped_ranges) {
        if (at < r.start || at >= r.end) continue;
        void* page = reinterpret_cast<void*>(at & ~(page_size - 1));
        if (mmap(page, page_size, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) != MAP_FAILED) {
            mapping_fault = 1;
            return;
        }
        break;
    }
    (void)sig;
    (void)context;
    sigaction(SIGBUS, &previous_bus_action, nullptr);
}

static bool install_bus_handler() {
    if (bus_handler_installed) return true;
    long p = sysconf(_SC_PAGESIZE);
    if (p > 0) page_size = uintptr_t(p);
    struct sigaction sa = {};
    sa.sa_sigaction = on_bus_fault;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    if (sigaction(SIGBUS, &sa, &previous_bus_action) != 0) return false;
    bus_handler_installed = true;
    return true;
}

// Maps a read-only file of at least MAP_MIN_LENGTH bytes; false leaves the
// stream to the host's buffered reads.
static bool map_file(dos_stream* s, const struct stat& st) {
    if (!S_ISREG(st.st_mode) || st.st_size < off_t(MAP_MIN_LENGTH) || !install_bus_handler()) return false;
    const size_t length = size_t(st.st_size);
    void* m = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fileno(s->file), 0);
    if (m == MAP_FAILED) return false;
    s->map = static_cast<const char*>(m);
    s->map_length = s->map_readable = length;
    mapped_ranges[s->handle] = {reinterpret_cast<uintptr_t>(m), reinterpret_cast<uintptr_t>(m) + length};
    return true;
}

static void unmap_file(dos_stream* s) {
    if (!s->map) return;
    mapped_ranges[s->handle] = {};
    munmap(const_cast<char*>(s->map), s->map_length);
    s->map = nullptr;
}

// fread, fseek, ftell and the error flag of the host file, mapped or not.
static size_t host_read(dos_stream* s, char* dst, size_t n) {
    if (!s->map) return std::fread(dst, 1, n, s->file);
    size_t done = 0;
    if (size_t(s->map_pos) < s->map_readable) {
        size_t k = std::min(n, s->map_readable - size_t(s->map_pos));
        mapping_fault = 0;
        std::memcpy(dst, s->map + s->map_pos, k);
        if (mapping_fault) {
            mapping_fault = 0;
            s->map_readable = 0;
            s->map_error = true;
            errno = EIO;
            return 0;
        }
        done = k;
        s->map_pos += long(k);
    }
    while (done < n) {
        ssize_t k = pread(fileno(s->file), dst + done, n - done, off_t(s->map_pos));
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) s->map_error = true;
        if (k <= 0) break;
        done += size_t(k);
        s->map_pos += long(k);
    }
    return done;
}

static int host_seek(dos_stream* s, long offset, int origin) {
    if (!s->map) return std::fseek(s->file, offset, origin);
    long base = origin == SEEK_SET ? 0 : s->map_pos;
    if (origin == SEEK_END) {
        struct stat st;
        if (fstat(fileno(s->file), &st) != 0) return -1;
        base = long(st.st_size);
    }
    if ((offset < 0 && base + offset < 0) || (offset > 0 && base > LONG_MAX - offset)) {
        errno = EINVAL;
        return -1;
    }
    s->map_pos = base + offset;
    return 0;
}

static long host_tell(dos_stream* s) { return s->map ? s->map_pos : std::ftell(s->file); }

static bool host_error(dos_stream* s) { return s->map ? s->map_error : std::ferror(s->file) != 0; }

static void host_clear_error(dos_stream* s) {
    if (s->map) s->map_error = false;
    else std::clearerr(s->file);
}

// Tests' failing disk: the bytes still free (-1: no limit) and a close that
// fails once.
static long test_disk_space = -1;
static bool test_close_fails = false;

void dos_test_disk_space(long bytes) { test_disk_space = bytes < 0 ? -1 : bytes; }
void dos_test_fail_close(bool fail) { test_close_fails = fail; }

// fwrite to the host file, within the tests' disk space.
static size_t host_write(const char* src, size_t n, FILE* f) {
    size_t want = n;
    if (test_disk_space >= 0 && want > size_t(test_disk_space)) want = size_t(test_disk_space);
    size_t k = want ? std::fwrite(src, 1, want, f) : 0;
    if (test_disk_space >= 0) test_disk_space -= long(k);
    if (k < n && k == want) errno = ENOSPC;
    return k;
}

// Writes the pending bytes; gives unread read-ahead back to the file position.
static bool sync_stream(dos_stream* s) {
    bool ok = true;
    if (s->wlen) {
        if (host_write(s->buf, s->wlen, s->file) != s->wlen) {
            note_error(errno ? errno : EIO);
            ok = false;
        }
        s->wlen = 0;
    }
    if (s->rpos < s->rlen) {
        if (host_seek(s, -long(s->rlen - s->rpos), SEEK_CUR) != 0) {
            note_error(errno);
            ok = false;
        }
    }
    s->rpos = s->rlen = 0;
    return ok;
}

static bool valid_mode(const char* mode, bool& read, bool& write, bool& create, const char*& host_mode) {
    if (!mode) return false;
    char kind = mode[0];
    bool plus = false;
    for (const char* m = mode + 1; *m; m++) {
        if (*m == '+') plus = true;
        else if (*m != 'b' && *m != 't') return false;
    }
    switch (kind) {
    case 'r': read = true; write = plus; create = false; host_mode = plus ? "r+b" : "rb"; return true;
    case 'w': read = plus; write = true; create = true; host_mode = plus ? "w+b" : "wb"; return true;
    case 'a': read = plus; write = true; create = true; host_mode = plus ? "a+b" : "ab"; return true;
    default: return false;
    }
}

dos_stream* rt_fopen(const char* dos_path, const char* mode) {
    bool read = false, write = false, create = false;
    const char* host_mode = nullptr;
    if (!valid_mode(mode, read, write, create, host_mode)) {
        note_error(EINVAL);
        return nullptr;
    }
    int handle = DOS_FIRST_FILE_HANDLE;
    while (handle < DOS_MAX_HANDLES && handle_table[handle]) handle++;
    if (handle >= DOS_MAX_HANDLES) {
        note_error(EMFILE);
        return nullptr;
    }
    std::string host;
    if (!dos_map_path(dos_path, host, !create)) return nullptr;
    FILE* f = std::fopen(host.c_str(), host_mode);
    if (!f) {
        note_error(errno);
        return nullptr;
    }
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(f);
        note_error(EISDIR);
        return nullptr;
    }
    // A file opened only for reading is mapped or gets read-ahead from the
    // host: the game reads its data files in chunks of a few KB, and one
    // host read per 64 KB costs far less than one per chunk.  Files that are
    // written stay unbuffered below the stream's own buffer.
    auto* s = new dos_stream;
    s->file = f;
    s->handle = handle;
    if (read && !write && map_file(s, st)) {
        std::setvbuf(f, nullptr, _IONBF, 0);
    } else if (read && !write) {
        s->host_ahead.reset(static_cast<char*>(std::aligned_alloc(4096, HOST_READ_AHEAD)));
        if (s->host_ahead) std::setvbuf(f, s->host_ahead.get(), _IOFBF, HOST_READ_AHEAD);
        else std::setvbuf(f, nullptr, _IONBF, 0);
    } else {
        std::setvbuf(f, nullptr, _IONBF, 0);
    }
    s->can_read = read;
    s->can_write = write;
    s->own.resize(OWN_BUFFER_SIZE);
    s->buf = s->own.data();
    s->size = s->own.size();
    handle_table[handle] = s;
    return s;
}

static bool is_open(dos_stream* s) {
    return s && s->handle >= DOS_FIRST_FILE_HANDLE && s->handle < DOS_MAX_HANDLES &&
           handle_table[s->handle] == s;
}

// Gives the file the DOS clock as its time of last write (headless host only:
// under SDL the host's own stamp is the real time already).
static void stamp_file(FILE* f) {
    if (host_current() != HOST_HEADLESS) return;
    dos_date d = dos_get_date();
    dos_time t = dos_get_time();
    struct tm tm {};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    time_t when = mktime(&tm);
    if (when == time_t(-1)) return;
    struct timespec times[2] = {{when, 0}, {when, 0}};
    futimens(fileno(f), times);
}

int rt_fclose(dos_stream* s) {
    if (!is_open(s)) {
        note_error(EBADF);
        return -1;
    }
    bool ok = sync_stream(s);
    if (s->wrote) {
        std::fflush(s->file);
        stamp_file(s->file);
    }
    unmap_file(s);
    if (std::fclose(s->file) != 0) {
        note_error(errno);
        ok = false;
    } else if (s->wrote && test_close_fails) {
        test_close_fails = false;
        note_error(EIO);
        ok = false;
    }
    handle_table[s->handle] = nullptr;
    delete s;
    return ok ? 0 : -1;
}

void dos_reset() {
    test_close_fails = false;
    for (int h = 0; h < DOS_MAX_HANDLES; h++)
        if (handle_table[h]) rt_fclose(handle_table[h]);
    test_disk_space = -1;
}

int rt_fileno(dos_stream* s) { return is_open(s) ? s->handle : -1; }

int rt_setvbuf(dos_stream* s, char* buffer, size_t size) {
    if (!is_open(s)) return -1;
    sync_stream(s);
    if (buffer && size) {
        s->buf = buffer;
        s->size = size;
    } else {
        s->buf = s->own.data();
        s->size = s->own.size();
    }
    return 0;
}

// Reads up to n bytes into dst, through the buffer.
static size_t read_bytes(dos_stream* s, char* dst, size_t n) {
    if (!s->can_read) {
        note_error(EBADF);
        return 0;
    }
    if (s->wlen && !sync_stream(s)) return 0;
    size_t done = 0;
    while (done < n) {
        if (s->rpos < s->rlen) {
            size_t k = std::min(n - done, s->rlen - s->rpos);
            std::memcpy(dst + done, s->buf + s->rpos, k);
            s->rpos += k;
            done += k;
            continue;
        }
        s->rpos = s->rlen = 0;
        if (n - done >= s->size) {
            // Large reads go straight to the caller.
            size_t k = host_read(s, dst + done, n - done);
            done += k;
            if (k == 0) break;
            continue;
        }
        size_t k = host_read(s, s->buf, s->size);
        if (k == 0) break;
        s->rlen = k;
    }
    if (done < n && host_error(s)) {
        note_error(errno ? errno : EIO);
        host_clear_error(s);
    }
    return done;
}

// Writes n bytes from src through the buffer; returns how many reached the
// buffer or the file (bytes of a buffer whose write failed do not count).
static size_t write_bytes(dos_stream* s, const char* src, size_t n) {
    if (!s->can_write) {
        note_error(EBADF);
        return 0;
    }
    if (s->rlen && !sync_stream(s)) return 0;
    s->wrote = true;
    size_t done = 0;
    while (done < n) {
        if (s->wlen == 0 && n - done >= s->size) {
            // Large writes go straight to the file.
            size_t want = n - done;
            size_t k = host_write(src + done, want, s->file);
            done += k;
            if (k < want) {
                note_error(errno ? errno : EIO);
                break;
            }
            continue;
        }
        size_t k = std::min(n - done, s->size - s->wlen);
        std::memcpy(s->buf + s->wlen, src + done, k);
        s->wlen += k;
        done += k;
        if (s->wlen == s->size) {
            size_t pending = s->wlen;
            if (!sync_stream(s)) return done - std::min(done, pending);
        }
    }
    return done;
}

size_t rt_fread(void* buffer, size_t size, size_t count, dos_stream* s) {
    if (!is_open(s) || size == 0 || count == 0 || !buffer) return 0;
    if (count > SIZE_MAX / size) count = SIZE_MAX / size;
    return read_bytes(s, static_cast<char*>(buffer), size * count) / size;
}

size_t rt_fwrite(const void* buffer, size_t size, size_t count, dos_stream* s) {
    if (!is_open(s) || size == 0 || count == 0 || !buffer) return 0;
    if (count > SIZE_MAX / size) count = SIZE_MAX / size;
    return write_bytes(s, static_cast<const char*>(buffer), size * count) / size;
}

int rt_fgetc(dos_stream* s) {
    if (!is_open(s)) return -1;
    if (s->rpos < s->rlen) return static_cast<unsigned char>(s->buf[s->rpos++]);
    char c;
    return read_bytes(s, &c, 1) == 1 ? static_cast<unsigned char>(c) : -1;
}

int rt_fputc(int c, dos_stream* s) {
    if (!is_open(s)) return -1;
    char b = static_cast<char>(c);
    return write_bytes(s, &b, 1) == 1 ? static_cast<unsigned char>(b) : -1;
}

char* rt_fgets(char* buffer, int n, dos_stream* s) {
    if (!is_open(s) || !buffer || n <= 0) return nullptr;
    int i = 0;
    while (i < n - 1) {
        int c = rt_fgetc(s);
        if (c < 0) break;
        buffer[i++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (i == 0 && n > 1) return nullptr;
    buffer[i] = 0;
    return buffer;
}

int rt_fputs(const char* text, dos_stream* s) {
    if (!is_open(s) || !text) return -1;
    size_t n = std::strlen(text);
    return write_bytes(s, text, n) == n ? 0 : -1;
}

int rt_fflush(dos_stream* s) {
    if (!is_open(s)) return -1;
    bool ok = sync_stream(s);
    if (std::fflush(s->file) != 0) ok = false;
    return ok ? 0 : -1;
}

int rt_fseek(dos_stream* s, long offset, int origin) {
    if (!is_open(s)) return -1;
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) {
        note_error(EINVAL);
        return -1;
    }
    if (!sync_stream(s)) return -1;
    if (host_seek(s, offset, origin) != 0) {
        note_error(errno);
        return -1;
    }
    return 0;
}

long rt_ftell(dos_stream* s) {
    if (!is_open(s)) return -1;
    if (s->wlen && !sync_stream(s)) return -1;
    long pos = host_tell(s);
    if (pos < 0) {
        note_error(errno);
        return -1;
    }
    return pos - long(s->rlen - s->rpos);
}

long rt_flength(dos_stream* s) {
    if (!is_open(s)) return -1;
    if (s->wlen && !sync_stream(s)) return -1;
    struct stat st;
    if (fstat(fileno(s->file), &st) != 0) {
        note_error(errno);
        return -1;
    }
    return long(st.st_size);
}

// ---- directory search and deletion -----------------------------------------------------

// A name in the 11-character form of a DOS directory entry (base and
// extension padded with blanks); false when it does not fit 8.3.
static bool to_fcb(const std::string& name, char fcb[11]) {
    std::memset(fcb, ' ', 11);
    if (name.empty() || name == "." || name == "..") return false;
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false;
    for (char c : name.substr(0, dot) + ext) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= ' ' || u >= 0x7F || std::strchr("\"*+,./:;<=>?[\\]|", c)) return false;
    }
    // The bounds repeat the checks above for the optimiser's sake.
    for (size_t i = 0; i < base.size() && i < 8; i++) fcb[i] = upper_ascii(base[i]);
    for (size_t i = 0; i < ext.size() && i < 3; i++) fcb[8 + i] = upper_ascii(ext[i]);
    return true;
}

// The pattern in the same form; "*" fills the rest of its field with "?".
static bool pattern_to_fcb(const std::string& pattern, char fcb[11]) {
    std::memset(fcb, ' ', 11);
    size_t dot = pattern.find('.');
    std::string base = pattern.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : pattern.substr(dot + 1);
    if (ext.find('.') != std::string::npos) return false;
    auto fill = [](const std::string& part, char* field, size_t width) {
        for (size_t i = 0; i < part.size() && i < width; i++) {
            if (part[i] == '*') {
                std::memset(field + i, '?', width - i);
                return;
            }
            field[i] = upper_ascii(part[i]);
        }
    };
    fill(base, fcb, 8);
    fill(ext, fcb + 8, 3);
    return !base.empty() || !ext.empty();
}

static bool fcb_matches(const char pattern[11], const char name[11]) {
    for (int i = 0; i < 11; i++)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

static std::string fcb_to_name(const char fcb[11]) {
    std::string name(fcb, 8);
    name.erase(name.find_last_not_of(' ') + 1);
    std::string ext(fcb + 8, 3);
    ext.erase(ext.find_last_not_of(' ') + 1);
    if (!ext.empty()) name += "." + ext;
    return name;
}

static void pack_stamp(time_t when, uint16_t& date, uint16_t& time_of_day) {
    struct tm tm {};
    localtime_r(&when, &tm);
    int year = std::clamp(tm.tm_year + 1900, 1980, 2107);
    date = uint16_t((year - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    time_of_day = uint16_t(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
}

// The first matching name that sorts after `after` (all names when empty).
static bool find_from(dos_find_data* data, const std::string& after) {
    char pattern[11];
    if (!pattern_to_fcb(data->pattern, pattern)) {
        note_error(EINVAL);
        return false;
    }
    DIR* d = opendir(data->folder.c_str());
    if (!d) {
        note_error(errno);
        return false;
    }
    // Candidates as {DOS name, host name}.  Host names that differ only in
    // case are one DOS name: the one already upper case wins, else the lowest.
    std::vector<std::pair<std::string, std::string>> found;
    while (dirent* e = readdir(d)) {
        char fcb[11];
        if (!to_fcb(e->d_name, fcb) || !fcb_matches(pattern, fcb)) continue;
        std::string name = fcb_to_name(fcb);
        if (!after.empty() && name <= after) continue;
        found.emplace_back(name, e->d_name);
    }
    closedir(d);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        bool a_exact = a.first == a.second, b_exact = b.first == b.second;
        if (a_exact != b_exact) return a_exact;
        return a.second < b.second;
    });
    for (const auto& [name, host_name] : found) {
        struct stat st;
        if (stat(join(data->folder, host_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        std::snprintf(data->name, sizeof data->name, "%s", name.c_str());
        data->size = st.st_size > 0xFFFFFFFFll ? 0xFFFFFFFFu : uint32_t(st.st_size);
        pack_stamp(st.st_mtime, data->date, data->time);
        data->index++;
        return true;
    }
    note_error(ENOENT);
    return false;
}

bool dos_find_first(const char* dos_pattern, dos_find_data* data) {
    if (!data) return false;
    data->name[0] = 0;
    data->size = 0;
    data->date = data->time = 0;
    data->index = 0;
    data->folder.clear();
    data->pattern.clear();
    if (!dos_pattern || !*dos_pattern || std::strlen(dos_pattern) > DOS_MAX_PATH) {
        note_error(dos_pattern && *dos_pattern ? ENAMETOOLONG : ENOENT);
        return false;
    }
    std::string text = dos_pattern;
    size_t cut = text.find_last_of("\\/");
    if (cut == std::string::npos && text.size() >= 2 && text[1] == ':') cut = 1;
    std::string folder = cut == std::string::npos ? "" : text.substr(0, cut + 1);
    data->pattern = cut == std::string::npos ? text : text.substr(cut + 1);
    if (folder.empty()) {
        data->folder = ".";
    } else {
        // "C:" alone and "\" alone name a drive's and the host's root.
        std::string dos_folder = folder;
        if (dos_folder.size() == 2 && dos_folder[1] == ':') dos_folder += "\\";
        if (!dos_map_path(dos_folder.c_str(), data->folder, true)) return false;
        if (!is_directory(data->folder)) {
            note_error(ENOTDIR);
            return false;
        }
    }
    return find_from(data, "");
}

bool dos_find_next(dos_find_data* data) {
    if (!data || data->folder.empty() || data->index == 0) return false;
    return find_from(data, data->name);
}

int dos_rename(const char* from, const char* to) {
    std::string host_from, host_to;
    if (!dos_map_path(from, host_from, true) || !dos_map_path(to, host_to, false)) return -1;
    if (std::rename(host_from.c_str(), host_to.c_str()) != 0) {
        note_error(errno);
        return -1;
    }
    return 0;
}

int dos_remove(const char* dos_path) {
    std::string host;
    if (!dos_map_path(dos_path, host, true)) return -1;
    struct stat st;
    if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        note_error(stat(host.c_str(), &st) != 0 ? errno : EISDIR);
        return -1;
    }
    if (std::remove(host.c_str()) != 0) {
        note_error(errno);
        return -1;
    }
    return 0;
}

// ---- date and time ------------------------------------------------------------------------

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
static int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = unsigned(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

static void civil_from_days(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = unsigned(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = int64_t(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(y + (month <= 2));
}

// The headless moment: microseconds since 1970 of the fixed start plus the
// virtual clock.
static int64_t headless_moment_us() {
    int64_t start_s = days_from_civil(1995, 6, 15) * 86400 + 12 * 3600;
    return start_s * 1000000 + int64_t(plat_now_us());
}

dos_date dos_get_date() {
    dos_date d{};
    if (host_current() == HOST_HEADLESS) {
        int64_t days = headless_moment_us() / 1000000 / 86400;
        civil_from_days(days, d.year, d.month, d.day);
        d.weekday = int((days + 4) % 7);   // 1970-01-01 was a Thursday
        return d;
    }
    time_t now = time(nullptr);
    struct tm tm {};
    localtime_r(&now, &tm);
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.weekday = tm.tm_wday;
    return d;
}

dos_time dos_get_time() {
    dos_time t{};
    if (host_current() == HOST_HEADLESS) {
        int64_t us = headless_moment_us();
        int64_t s = us / 1000000 % 86400;
        t.hour = int(s / 3600);
        t.minute = int(s / 60 % 60);
        t.second = int(s % 60);
        t.hundredths = int(us / 10000 % 100);
        return t;
    }
    struct timeval tv {};
    gettimeofday(&tv, nullptr);
    time_t now = tv.tv_sec;
    struct tm tm {};
    localtime_r(&now, &tm);
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.hundredths = int(tv.tv_usec / 10000);
    return t;
}
