// The numbered data files and the file table.
//
// Every file of the program is opened, buffered, read, written and closed
// through the file table by a small integer, the file number, which is the
// stream's DOS handle (5 .. 19); 0 means failure.  Each open file gets a
// 4096-byte MEM_FILE buffer block, or its own 16-byte fallback buffer when no
// block can be had.
//
// Numbered data files are named prefix + number in three digits + "." +
// extension (TVEIL012.PIC) and live in the folder bound to their kind.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dos.h"

enum data_kind {
    DATA_PIC = 0,
    DATA_RGN = 1,
    DATA_FNT = 2,
    DATA_MUS = 3,
    DATA_SAV_IN = 4,
    DATA_SAV_OUT = 5,
    DATA_VOC = 6,
    DATA_CLIP = 7,
};
constexpr int DATA_KINDS = 8;

// The fixed extension of each kind.
constexpr const char* data_extensions[DATA_KINDS] = {"PIC", "RGN", "FNT", "MUS", "SAV", "SAV", "VOC", "Q"};

constexpr int FILE_TABLE_SIZE = DOS_MAX_HANDLES;   // file numbers 1 .. 19 (in use: 5 .. 19)
constexpr uint32_t FILE_BUFFER_SIZE = 4096;         // buffer block of every file_open
constexpr size_t FILE_FALLBACK_SIZE = 16;           // buffer used when no block can be had

// ---- numbered data files ---------------------------------------------------------------

// The folder of each kind (the empty text: the current folder) and the prefix
// of numbered file names ("TVEIL" after start-up).
extern const char* data_dirs[DATA_KINDS];
extern const char* file_prefix;

// Both keep the caller's pointer: the text must live as long as the program.
void set_file_prefix(const char* text);
// Drops one trailing backslash from `folder` in place, then binds it to the
// kind (null: the current folder).  Nothing for a kind out of range.
void set_data_path(int kind, char* folder);

// The kind's folder, "\" and the name, or the name alone when the folder is
// empty.  The result lives in one static text until the next call of
// data_path or data_file_name.  A path longer than DOS_MAX_PATH (or a kind out
// of range) gives the empty text, which no open accepts.
const char* data_path(int kind, const char* name);
// data_path of prefix + n ("%03d") + "." + extension: TVEIL012.PIC.
const char* data_file_name(int kind, int n);
// Opens data_file_name(kind, n): "wb" for DATA_SAV_OUT (creates or
// truncates), "rb" for every other kind.  File number, or 0.
int open_data_file(int kind, int n);
// 1 when the file can be opened for reading, else 0.
int file_exists(const char* name);

// On an open data file.
long data_file_length(int file);
int data_file_seek(int file, long offset);         // from the start; 0 on success
int read_byte(int file);                           // -1 at the end
int read_word(int file);                           // little-endian u16; -1 unless both bytes were read
size_t read_data(int file, void* buffer, size_t n);  // bytes read
int close_data_file(int file);
size_t read_items(int file, void* buffer, size_t size, size_t count);  // whole items read
// Up to n characters through the first newline (kept; no NUL added).  0 when
// the end of the file came before the newline or the n-th character, else 1.
int read_line(int file, char* buffer, int n);
int write_byte(int file, int value);               // the byte, or -1
int write_word(int file, int value);               // little-endian u16; the word, or -1
size_t write_data(int file, const void* buffer, size_t n);
size_t write_items(int file, const void* buffer, size_t size, size_t count);  // whole items written

// ---- the file table ----------------------------------------------------------------------

// Opens a DOS path (mode as rt_fopen) and gives it a FILE_BUFFER_SIZE buffer.
// File number, or 0 when the file cannot be opened or no handle is free.
int file_open(const char* name, const char* mode);
// Replaces the file's buffer by a new MEM_FILE block of `size` bytes (the
// fallback buffer when that cannot be allocated).  Nothing for a closed file.
void set_file_buffer(int file, uint32_t size);
// Closes the file and frees its buffer block.  0, or -1 for a closed file or
// a failed close.
int file_close(int file);
// Closes every open file of the table (tests and harnesses that start the
// program again in one process: the buffers lie in the memory pools).
void close_all_files();
dos_stream* file_stream(int file);                 // null for a closed file
size_t file_read(int file, void* buffer, size_t n);        // 0 at the end
size_t file_write(int file, const void* buffer, size_t n);
int file_seek(int file, long offset, int origin);  // origin 0 start, 1 current, 2 end; 0 on success
long file_tell(int file);
long file_length(int file);
int file_getc(int file);                           // -1 at the end
int file_putc(int file, int c);                    // note: file number first; the byte, or -1
// A line of at most n - 1 characters including its newline, and a NUL; null
// at the end of the file.
char* file_gets(char* buffer, int n, int file);
// printf-style write; the format must be a literal of the program.
int file_printf(int file, const char* format, ...) __attribute__((format(printf, 2, 3)));
