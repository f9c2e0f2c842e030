// Little-endian reads for the loaders of the game's file formats, the one
// counterpart of the writers' words in tools/le_bytes.h.
//
// A reader looks at a run of bytes it does not own.  Every read names its
// width and checks what the run holds: a read that does not fit reads
// nothing, gives 0 (or false) and marks the reader failed, so a loader can
// read a whole record and check ok() once, and a count or an offset taken
// from a file can never carry a read outside its buffer.
//
//     le_reader r(header, sizeof header);
//     uint32_t size = r.u32();
//     uint16_t magic = r.u16();
//     if (!r.ok() || magic != MAGIC) return BAD_FILE;
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

class le_reader {
public:
    le_reader(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0) {}

    // ---- in order, from the cursor ------------------------------------------------------

    uint8_t u8() { return uint8_t(take(1)); }
    uint16_t u16() { return uint16_t(take(2)); }
    uint32_t u32() { return take(4); }
    int8_t s8() { return int8_t(u8()); }
    int16_t s16() { return int16_t(u16()); }
    int32_t s32() { return int32_t(u32()); }

    // The same reads into a variable of any integer type; false when the
    // value does not fit what is left (the variable is then unchanged).
    template <std::integral T> bool u8(T& v) { return put(v, 1, false); }
    template <std::integral T> bool u16(T& v) { return put(v, 2, false); }
    template <std::integral T> bool u32(T& v) { return put(v, 4, false); }
    template <std::integral T> bool s8(T& v) { return put(v, 1, true); }
    template <std::integral T> bool s16(T& v) { return put(v, 2, true); }

    // n bytes in place (the cursor moves past them), or null when fewer are left.
    const uint8_t* bytes(size_t n) {
        if (!has(n)) return fail<const uint8_t*>(nullptr);
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    bool skip(size_t n) { return bytes(n) != nullptr || n == 0; }
    bool seek(size_t at) {
        if (at > size_) return fail(false);
        pos_ = at;
        return true;
    }

    // ---- at an offset from the start (the cursor stays) ----------------------------------

    uint8_t u8_at(size_t at) const { return uint8_t(get(at, 1)); }
    uint16_t u16_at(size_t at) const { return uint16_t(get(at, 2)); }
    uint32_t u32_at(size_t at) const { return get(at, 4); }
    int16_t s16_at(size_t at) const { return int16_t(u16_at(at)); }
    int32_t s32_at(size_t at) const { return int32_t(u32_at(at)); }
    // A value of `width` bytes (1, 2 or 4), unsigned or sign-extended.
    uint32_t uint_at(size_t at, int width) const { return width == 1 || width == 2 || width == 4 ? get(at, width) : fail(0u); }
    int32_t int_at(size_t at, int width) const {
        uint32_t v = uint_at(at, width);
        return width == 1 ? int8_t(v) : width == 2 ? int16_t(v) : int32_t(v);
    }

    // ---- state ----------------------------------------------------------------------------

    bool has(size_t n) const { return n <= size_ - pos_; }
    size_t left() const { return size_ - pos_; }
    size_t pos() const { return pos_; }
    size_t size() const { return size_; }
    // False once any read did not fit.
    bool ok() const { return !failed_; }

private:
    template <class T = uint32_t>
    T fail(T value) const {
        failed_ = true;
        return value;
    }
    uint32_t get(size_t at, int width) const {
        if (at > size_ || size_t(width) > size_ - at) return fail(0u);
        uint32_t v = 0;
        for (int i = width - 1; i >= 0; --i) v = v << 8 | data_[at + size_t(i)];
        return v;
    }
    uint32_t take(int width) {
        if (!has(size_t(width))) return fail(0u);
        uint32_t v = get(pos_, width);
        pos_ += size_t(width);
        return v;
    }
    template <std::integral T>
    bool put(T& v, int width, bool is_signed) {
        if (!has(size_t(width))) return fail(false);
        uint32_t raw = take(width);
        if (is_signed) v = T(width == 1 ? int32_t(int8_t(raw)) : int32_t(int16_t(raw)));
        else v = T(raw);
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    mutable bool failed_ = false;
};
