// Little-endian words for the writers of the game's file formats, appended
// to or stored into a byte buffer (std::string or std::vector<uint8_t>).
#pragma once

#include <cstddef>
#include <cstdint>

template <class Buffer>
void put_u16(Buffer& b, uint32_t v) {
    using byte = typename Buffer::value_type;
    b.push_back(byte(uint8_t(v)));
    b.push_back(byte(uint8_t(v >> 8)));
}

template <class Buffer>
void put_u32(Buffer& b, uint32_t v) {
    put_u16(b, v & 0xFFFF);
    put_u16(b, v >> 16);
}

template <class Buffer>
void set_u16(Buffer& b, size_t at, uint32_t v) {
    using byte = typename Buffer::value_type;
    b[at] = byte(uint8_t(v));
    b[at + 1] = byte(uint8_t(v >> 8));
}

template <class Buffer>
void set_u32(Buffer& b, size_t at, uint32_t v) {
    set_u16(b, at, v & 0xFFFF);
    set_u16(b, at + 2, v >> 16);
}
