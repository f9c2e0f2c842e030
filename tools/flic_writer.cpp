// The FLI / FLC writer (see flic_writer.h).
#include "tools/flic_writer.h"
#include "tools/le_bytes.h"

#include <algorithm>
#include <fstream>

namespace {

using bytes = std::vector<uint8_t>;

// Sizes in the file include their own headers: 6 bytes for a chunk here, 16 for a frame in
// frame_size.
uint32_t chunk_size(const flic_chunk_data& c) { return uint32_t(6 + c.data.size()); }

uint32_t frame_size(const flic_frame_data& f) {
    uint32_t size = 16;
    for (const auto& c : f.chunks) size += chunk_size(c);
    return size;
}

void put_frame(std::string& out, const flic_frame_data& f) {
    // Built in its own buffer so that the resize below can pad the 8 bytes of fields to the
    // 16-byte frame header. An override of 0 means the real size, while the chunk count uses a
    // negative value for that, so a count of 0 can be forced.
    bytes b;
    put_u32(b, f.size_override ? f.size_override : frame_size(f));
    put_u16(b, f.magic);
    put_u16(b, f.chunk_count >= 0 ? unsigned(f.chunk_count) : unsigned(f.chunks.size()));
    b.resize(16, 0);
    for (const auto& c : f.chunks) {
        put_u32(b, c.size_override ? c.size_override : chunk_size(c));
        put_u16(b, c.type);
        b.insert(b.end(), c.data.begin(), c.data.end());
    }
    out.append(b.begin(), b.end());
}

// Length of the run of equal bytes at p[0..], at most `limit`.
int run_length(const uint8_t* p, int left, int limit) {
    // Needs at least one byte at p, since the first is counted without looking at `left`.
    int n = 1;
    while (n < left && n < limit && p[n] == p[0]) ++n;
    return n;
}

// Packets of one changed span for the byte deltas: runs of three or more
// equal bytes become repeats (negative size), the rest copies.
void lc_span_packets(bytes& out, int& packets, int skip, const uint8_t* p, int n) {
    // Only the first packet carries the skip, as the later ones follow on directly. With skip 7,
    // the span 5 5 5 5 1 2 becomes 07 FC 05 (four times 5) and 00 02 01 02 (two bytes copied).
    int i = 0;
    while (i < n) {
        // A repeat may be 128 long because its count is stored as a negative signed byte. A copy
        // count is positive and so stops at 127.
        int run = run_length(p + i, n - i, 128);
        int sk = i == 0 ? skip : 0;
        if (run >= 3) {
            out.push_back(uint8_t(sk));
            out.push_back(uint8_t(int8_t(-run)));
            out.push_back(p[i]);
            i += run;
        } else {
            int j = i;
            while (j < n && j - i < 127 && run_length(p + j, n - j, 3) < 3) ++j;
            if (j == i) j = i + 1;
            out.push_back(uint8_t(sk));
            out.push_back(uint8_t(j - i));
            out.insert(out.end(), p + i, p + j);
            i = j;
        }
        ++packets;
    }
}

// Changed spans of a row [start, end), with short unchanged gaps (fewer than
// `merge` units) taken into the span.
std::vector<std::pair<int, int>> changed_spans(const uint8_t* a, const uint8_t* b, int n, int unit, int merge) {
    // Works in units of `unit` bytes and returns half-open ranges in those units. With merge 3,
    // changes at 2 and 5 join into [2, 6), as the gap is two units, while changes at 2 and 6 stay
    // apart as [2, 3) and [6, 7). Joining saves a packet header at the price of copying a few
    // unchanged bytes.
    std::vector<std::pair<int, int>> spans;
    auto differs = [&](int u) {
        for (int k = 0; k < unit; ++k)
            if (a[u * unit + k] != b[u * unit + k]) return true;
        return false;
    };
    int u = 0;
    while (u < n) {
        if (!differs(u)) {
            ++u;
            continue;
        }
        int start = u, end = u + 1;
        for (int v = end; v < n; ++v) {
            if (differs(v)) {
                end = v + 1;
            } else if (v - end + 1 >= merge) {
                // The gap is long enough, so the span closes at the last changed unit and the scan
                // resumes from there.
                break;
            }
        }
        spans.push_back({start, end});
        u = end;
    }
    return spans;
}

}  // namespace

std::string build_flic_file(const flic_contents& anim) {
    // The header is reserved as zeros and filled in last, because the file size and frame offsets
    // are known only after the frames are written.
    std::string out(128, '\0');
    std::vector<uint32_t> offsets;
    for (const auto& f : anim.frames) {
        offsets.push_back(uint32_t(out.size()));
        put_frame(out, f);
    }
    // The ring frame counts in the file size but not in the frame count or the offsets.
    if (anim.ring) put_frame(out, anim.ring_frame);
    set_u32(out, 0, uint32_t(out.size()));
    set_u16(out, 4, anim.magic);
    set_u16(out, 6, anim.frame_count >= 0 ? unsigned(anim.frame_count) : unsigned(anim.frames.size()));
    set_u16(out, 8, anim.width);
    set_u16(out, 10, anim.height);
    set_u16(out, 12, 8);   // bits per pixel
    set_u16(out, 14, 3);   // written and closed properly
    if (anim.magic == FLICW_FLI) {
        set_u16(out, 16, anim.speed & 0xFFFF);   // a u16 in FLI files; the word after it stays 0
    } else {
        set_u32(out, 16, anim.speed);
        // The offsets of the first two frames. A player that has shown the ring frame can go on
        // with the second, since the ring frame already leads back to the first picture.
        if (!offsets.empty()) set_u32(out, 80, offsets[0]);
        if (offsets.size() > 1) set_u32(out, 84, offsets[1]);
    }
    return out;
}

bool write_flic_file(const std::string& path, const flic_contents& anim) {
    std::ofstream f(path, std::ios::binary);
    std::string data = build_flic_file(anim);
    f.write(data.data(), std::streamsize(data.size()));
    return bool(f);
}

flic_chunk_data flic_palette_chunk(uint16_t type, const std::vector<flic_palette_packet>& packets) {
    flic_chunk_data c{type, {}, 0};
    put_u16(c.data, unsigned(packets.size()));
    for (const auto& p : packets) {
        c.data.push_back(p.skip);
        // The cast makes the full 256 colours wrap to 0, which is how the format writes that
        // count.
        c.data.push_back(uint8_t(p.rgb.size() / 3));   // 256 entries: 0
        c.data.insert(c.data.end(), p.rgb.begin(), p.rgb.end());
    }
    return c;
}

flic_chunk_data flic_full_palette_chunk(const uint8_t* palette6, bool color_256) {
    flic_palette_packet p;
    p.rgb.assign(palette6, palette6 + 768);
    // FLC palettes are 8-bit, so the top bits are repeated at the bottom to reach the whole range:
    // 63 becomes 255 and 32 becomes 130.
    if (color_256)
        for (auto& v : p.rgb) v = uint8_t((v & 63) << 2 | (v & 63) >> 4);
    return flic_palette_chunk(color_256 ? 4 : 11, {p});
}

flic_chunk_data flic_black_chunk() { return {13, {}, 0}; }

flic_chunk_data flic_copy_chunk(const uint8_t* pixels, int width, int height) {
    return {16, bytes(pixels, pixels + size_t(width) * size_t(height)), 0};
}

flic_chunk_data flic_byte_run_chunk(const uint8_t* pixels, int width, int height) {
    flic_chunk_data c{15, {}, 0};
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + size_t(y) * size_t(width);
        bytes line;
        int packets = 0;
        int x = 0;
        while (x < width) {
            // The signs are the reverse of the delta chunks: here a positive count repeats and a
            // negative one copies. Repeats therefore stop at 127 and copies at 128. The row 7 7 7
            // 7 1 2 is stored as 04 07 FE 01 02.
            int run = run_length(row + x, width - x, 127);
            if (run >= 3) {
                line.push_back(uint8_t(run));
                line.push_back(row[x]);
                x += run;
            } else {
                int j = x;
                while (j < width && j - x < 128 && run_length(row + j, width - j, 3) < 3) ++j;
                line.push_back(uint8_t(int8_t(-(j - x))));
                line.insert(line.end(), row + x, row + j);
                x = j;
            }
            ++packets;
        }
        c.data.push_back(uint8_t(std::min(packets, 255)));   // ignored by readers
        c.data.insert(c.data.end(), line.begin(), line.end());
    }
    return c;
}

flic_chunk_data flic_delta_fli_chunk(const uint8_t* previous, const uint8_t* current, int width, int height) {
    flic_chunk_data c{12, {}, 0};
    auto row_changed = [&](int y) {
        return !std::equal(previous + size_t(y) * width, previous + size_t(y + 1) * width, current + size_t(y) * width);
    };
    // Rows above the first change and below the last are left out. Equal pictures give a first row
    // and a row count of 0.
    int first = 0;
    while (first < height && !row_changed(first)) ++first;
    if (first == height) {
        put_u16(c.data, 0);
        put_u16(c.data, 0);
        return c;
    }
    // This search needs no lower bound, since row `first` is known to have changed.
    int last = height - 1;
    while (!row_changed(last)) --last;
    put_u16(c.data, unsigned(first));
    put_u16(c.data, unsigned(last - first + 1));
    // An unchanged row inside the range still needs its place: it has no spans, so it becomes a
    // single packet count of 0.
    for (int y = first; y <= last; ++y) {
        const uint8_t* a = previous + size_t(y) * width;
        const uint8_t* b = current + size_t(y) * width;
        bytes line;
        int packets = 0;
        int x = 0;
        for (auto [s, e] : changed_spans(a, b, width, 1, 3)) {
            int skip = s - x;
            // The skip is one byte, so a long one is spread over empty packets: 600 becomes 255,
            // 255 and then 90 on the first real packet.
            while (skip > 255) {   // a packet that only moves on
                line.push_back(255);
                line.push_back(0);
                ++packets;
                skip -= 255;
            }
            lc_span_packets(line, packets, skip, b + s, e - s);
            x = e;
        }
        if (packets > 255) {
            // Too many packets for the count byte: copy the row from its
            // first to its last change instead.
            auto spans = changed_spans(a, b, width, 1, width);
            // A merge limit of the full width joins all changes into one span. The packets already
            // made are dropped and the row is copied in pieces of 127 bytes. For a start at column
            // 300 there is one empty packet of 255, and the first piece carries the remaining 45.
            line.clear();
            packets = 0;
            int s = spans.front().first, e = spans.back().second;
            int rest = s;
            for (; rest > 255; rest -= 255) {
                line.push_back(255);
                line.push_back(0);
                ++packets;
            }
            for (int i = s; i < e; i += 127) {
                int n = std::min(127, e - i);
                line.push_back(uint8_t(i == s ? rest : 0));
                line.push_back(uint8_t(n));
                line.insert(line.end(), b + i, b + i + n);
                ++packets;
            }
        }
        c.data.push_back(uint8_t(packets));
        c.data.insert(c.data.end(), line.begin(), line.end());
    }
    return c;
}

flic_chunk_data flic_delta_flc_chunk(const uint8_t* previous, const uint8_t* current, int width, int height) {
    flic_chunk_data c{7, {}, 0};
    bytes body;
    int lines = 0;
    int skipped = 0;
    // This chunk works in pairs of pixels. In a row of odd width the last pixel belongs to no pair
    // and is handled by a word of its own.
    const int pairs = width / 2;
    const bool odd = width & 1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* a = previous + size_t(y) * width;
        const uint8_t* b = current + size_t(y) * width;
        // A gap of one unchanged pair is joined, because copying its two bytes costs no more than
        // a new packet header.
        auto spans = changed_spans(a, b, pairs, 2, 2);
        bool last_changed = odd && a[width - 1] != b[width - 1];
        if (spans.empty() && !last_changed) {
            // Unchanged rows are saved up and written when a changed row follows, so those at the
            // bottom of the picture produce no output.
            ++skipped;
            continue;
        }
        while (skipped > 0) {
            // At most 16384, so that the negative word keeps both top bits set: -5 is 0xFFFB and
            // -16384 is 0xC000.
            int n = std::min(skipped, 16384);
            put_u16(body, uint16_t(-n));   // 11xxxxxx: skip n rows
            skipped -= n;
        }
        // Top bits 10 mark the word that carries the last pixel in its low byte. It must come
        // before the packet count, which ends the row's leading words.
        if (last_changed) put_u16(body, 0x8000 | b[width - 1]);
        bytes line;
        int packets = 0;
        int x = 0;   // in pairs
        for (auto [s, e] : spans) {
            int skip = (s - x) * 2;
            // Skips are counted in bytes and the limit is 254, not 255, to stay on a pair
            // boundary. A skip of 300 becomes an empty packet of 254 and then 46.
            while (skip > 254) {
                line.push_back(254);
                line.push_back(0);
                ++packets;
                skip -= 254;
            }
            int i = s;
            while (i < e) {
                // Equal pairs in a row become one repeated pair.
                int run = 1;
                while (i + run < e && run < 128 && b[(i + run) * 2] == b[i * 2] && b[(i + run) * 2 + 1] == b[i * 2 + 1]) ++run;
                line.push_back(uint8_t(i == s ? skip : 0));
                // Two equal pairs are enough for a repeat, as it stores one pair instead of two.
                // The count is in pairs, negative for repeats and positive for copies.
                if (run >= 2) {
                    line.push_back(uint8_t(int8_t(-run)));
                    line.push_back(b[i * 2]);
                    line.push_back(b[i * 2 + 1]);
                    i += run;
                } else {
                    // The copy ends before the next two equal pairs so that they can form a
                    // repeat, or at 127 pairs.
                    int j = i + 1;
                    while (j < e && j - i < 127 && !(j + 1 < e && b[j * 2] == b[j * 2 + 2] && b[j * 2 + 1] == b[j * 2 + 3])) ++j;
                    line.push_back(uint8_t(j - i));
                    line.insert(line.end(), b + i * 2, b + j * 2);
                    i = j;
                }
                ++packets;
            }
            x = e;
        }
        // Written even when it is 0, as when the odd last pixel is the row's only change.
        put_u16(body, unsigned(packets));
        body.insert(body.end(), line.begin(), line.end());
        ++lines;
    }
    // Counts the rows that have packets or a last pixel, not those passed over by skip words, so
    // it is known only at the end.
    put_u16(c.data, unsigned(lines));
    c.data.insert(c.data.end(), body.begin(), body.end());
    return c;
}

flic_contents flic_animation(uint16_t magic, int width, int height, uint32_t speed, const uint8_t* palette6, int frames,
                         const std::function<std::vector<uint8_t>(int frame)>& picture) {
    flic_contents anim;
    anim.magic = magic;
    anim.width = uint16_t(width);
    anim.height = uint16_t(height);
    anim.speed = speed;
    bytes previous;
    // The first frame has the palette and a whole picture, since there is nothing to compare it
    // with. A picture equal to the one before gives a frame without chunks, which still takes its
    // time in the animation.
    for (int i = 0; i < frames; ++i) {
        bytes pic = picture(i);
        flic_frame_data frame;
        if (i == 0) {
            frame.chunks.push_back(flic_full_palette_chunk(palette6, magic == FLICW_FLC));
            frame.chunks.push_back(flic_byte_run_chunk(pic.data(), width, height));
        } else if (pic != previous) {
            flic_chunk_data delta = magic == FLICW_FLC ? flic_delta_flc_chunk(previous.data(), pic.data(), width, height)
                                                       : flic_delta_fli_chunk(previous.data(), pic.data(), width, height);
            flic_chunk_data whole = flic_byte_run_chunk(pic.data(), width, height);
            // Takes whichever coding is smaller, the delta on a tie. A picture that changes almost
            // everywhere can take more room as a delta than whole.
            frame.chunks.push_back(delta.data.size() <= whole.data.size() ? std::move(delta) : std::move(whole));
        }
        anim.frames.push_back(std::move(frame));
        // Must come after both encoders have read `previous` and `pic`, as the move empties `pic`.
        previous = std::move(pic);
    }
    return anim;
}

flic_contents flic_animation(uint16_t magic, int width, int height, uint32_t speed, const uint8_t* palette6,
                         const std::vector<std::vector<uint8_t>>& pictures) {
    return flic_animation(magic, width, height, speed, palette6, int(pictures.size()),
                          [&pictures](int frame) { return pictures[size_t(frame)]; });
}
