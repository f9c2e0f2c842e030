// DOS (int 21h) services other than the keyboard: the C run-time's buffered
// streams over DOS file handles, directory search, deleting files, and the
// date and time.
//
// Paths stay DOS-style inside the game ("D:\DATA\TVEIL012.PIC").  They are
// mapped to host paths here: "\" becomes "/", a drive letter X: maps to the
// folder named by the environment variable TVEIL_DRIVE_X (no such variable:
// the drive prefix is dropped and the path is taken relative to the current
// folder), and every component is matched case-insensitively against what
// exists (an exact match wins), because data copied from a CD is upper case
// and the configuration text is upper-cased.  Writing reuses an existing
// case-insensitive match; otherwise the file is created with the given name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Longest DOS path the layer accepts (longer ones fail to open).
constexpr size_t DOS_MAX_PATH = 260;

// Maps a DOS path to a host path.  Returns false when the path is empty or too
// long, or (when `must_exist`) when some component does not exist.  With
// `must_exist` false the last component may be new, but the folders must exist.
// A drive whose TVEIL_DRIVE_X folder does not exist is a drive that is not
// ready: the critical-error handler is asked (dos_critical_error in
// platform/core.h, error CRIT_ERROR_NOT_READY); a retry looks again, at most
// DOS_CRITICAL_RETRIES times, and every other answer fails the mapping.
bool dos_map_path(const char* dos_path, std::string& host_path, bool must_exist);

constexpr int CRIT_ERROR_NOT_READY = 2;     // DOS critical error 02h: drive not ready
constexpr int DOS_CRITICAL_RETRIES = 3;     // retries granted before the operation fails

// ---- streams ---------------------------------------------------------------------------

// DOS handles 0 to 4 are the standard devices; files get the lowest free handle
// from 5 to 19 (20 handles per program, as DOS gave); a full table fails the open.
constexpr int DOS_MAX_HANDLES = 20;
constexpr int DOS_FIRST_FILE_HANDLE = 5;

struct dos_stream;

// fopen: modes "rb", "wb", "ab", "r+b", "w+b" (text modes behave the same).
// Null when the file cannot be opened or no handle is free.
dos_stream* rt_fopen(const char* dos_path, const char* mode);
int rt_fclose(dos_stream* s);
int rt_fileno(dos_stream* s);                      // the DOS handle
// setvbuf with full buffering in the caller's buffer; call before any I/O or
// between I/O (the layer flushes and re-buffers safely).  0 on success.
int rt_setvbuf(dos_stream* s, char* buffer, size_t size);
size_t rt_fread(void* buffer, size_t size, size_t count, dos_stream* s);
size_t rt_fwrite(const void* buffer, size_t size, size_t count, dos_stream* s);
int rt_fgetc(dos_stream* s);                       // -1 at the end
int rt_fputc(int c, dos_stream* s);                // the byte, or -1
char* rt_fgets(char* buffer, int n, dos_stream* s);
int rt_fseek(dos_stream* s, long offset, int origin);  // 0 on success
long rt_ftell(dos_stream* s);
long rt_flength(dos_stream* s);                    // file length in bytes
int rt_fputs(const char* text, dos_stream* s);
int rt_fflush(dos_stream* s);
// Text of the last failed file operation ("No such file or directory").
const char* rt_strerror();
// Closes every open stream and frees all handles (platform reset, tests).
void dos_reset();

// ---- directory search and deletion -------------------------------------------------------

// Find first / find next (int 21h 4Eh / 4Fh) over a DOS pattern with * and ?
// in its last component, e.g. "C:\SAVES\TVEIL*.SAV".  Names come back upper
// case as DOS gives them, in sorted order.
struct dos_find_data {
    char name[13];      // 8.3 name and NUL
    uint32_t size;
    uint16_t date;      // time of the last write, packed as DOS packs it:
    uint16_t time;      //   date (year-1980)<<9 | month<<5 | day, time h<<11 | m<<5 | s/2
    int index;          // internal position of the search
    std::string folder; // internal: host folder searched
    std::string pattern;
};
bool dos_find_first(const char* dos_pattern, dos_find_data* data);
bool dos_find_next(dos_find_data* data);

// int 21h 41h: deletes a file.  0 on success, -1 on failure.
int dos_remove(const char* dos_path);
// int 21h 56h: renames a file within its folder.  Unlike DOS, an existing
// file of the new name is replaced, in one step (the host's rename), so a
// file written under a temporary name can take the place of the old one
// without a moment in which neither exists.  0 on success, -1 on failure.
int dos_rename(const char* from, const char* to);

// Tests: a disk that takes only `bytes` more bytes of writes (a negative
// value: no limit), after which writes fail with "No space left on device";
// and one failing close of the next stream that was written to.
void dos_test_disk_space(long bytes);
void dos_test_fail_close(bool fail);

// ---- date and time ---------------------------------------------------------------------

// int 21h 2Ah / 2Ch.  The real local time in the SDL host; in the headless host
// a fixed moment (1995-06-15 12:00:00) advancing with the virtual clock, so
// runs repeat exactly.  weekday: 0 = Sunday.  Files the program writes are
// stamped with this clock when they are closed (as DOS stamped them), so
// saved games sort the same way in every headless run.
struct dos_date { int year, month, day, weekday; };
struct dos_time { int hour, minute, second, hundredths; };
dos_date dos_get_date();
dos_time dos_get_time();
