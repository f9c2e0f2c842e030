// The video-clip player (see clip.h): the clip file read chunk by chunk, the
// frame buffer, and the pacing of the frames on the millisecond clock.
#include <algorithm>
#include <cstring>

#include "system/anim/clip.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/base/le_reader.h"
#include "system/base/memmgr.h"
#include "system/graphics/video.h"

int clip_frame_count = 0;
clip_file_header clip_header = {};
int clip_palette_changed = 0;

namespace {

struct chunk_head {
    uint16_t type;
    uint32_t size;
};

uint8_t* chunk_buffer = nullptr;   // the largest frame and the next chunk header
uint8_t* frame_buffer = nullptr;   // 640 x 288
bool own_frame_buffer = false;     // a block of ours (outside 640 x 480), not the off-screen page
uint8_t clip_palette[768];

int clip_file = 0;
chunk_head next_head = {};
bool clip_ended = false;           // the data went bad or ran out: no more frames
bool frame_pending = false;        // a frame read and not yet decoded
uint32_t frame_size = 0;
int current_frame = 0;             // frames read before the one in the chunk buffer

bool shown_before = false;
uint32_t last_shown = 0;
uint32_t average_copy = 0;

// The off-screen page that holds the frame in 640 x 480 goes with a mode
// change; a player whose page is gone has nothing to decode into.
bool frame_buffer_valid() { return frame_buffer && (own_frame_buffer || frame_buffer == offscreen_buffer); }

// The chunk header at b, whose CLIP_CHUNK_HEADER_SIZE bytes the caller has read.
chunk_head parse_head(const uint8_t* b) {
    le_reader r(b, CLIP_CHUNK_HEADER_SIZE);
    uint16_t type = r.u16();
    return {type, r.u32()};
}

bool read_exact(void* buffer, size_t n) { return file_read(clip_file, buffer, n) == n; }

bool read_head() {
    uint8_t b[CLIP_CHUNK_HEADER_SIZE];
    if (!read_exact(b, sizeof b)) return false;
    next_head = parse_head(b);
    return true;
}

// The clip cannot go on: it ends here as at its loop point.
int end_clip() {
    clip_ended = true;
    clip_frame_count = 0;
    return 0;
}

// Playing goes on at the loop position; the first frame after it is decoded
// over a cleared frame buffer.
bool take_loop() {
    if (file_seek(clip_file, long(clip_header.loop_position), 0) != 0 || !read_head()) return false;
    clip_frame_count = 0;
    return true;
}

}  // namespace

int init_clip_player(uint8_t** frame_out, uint8_t** palette_out) {
    if (chunk_buffer) return 0;
    auto* chunks = static_cast<uint8_t*>(alloc_fixed(CLIP_CHUNK_BUFFER));
    if (!chunks) return 0;
    uint8_t* frame = nullptr;
    bool own = false;
    if (screen_mode == MODE_640X480) {
        // The frame buffer is the start of the off-screen page, which the
        // clip area copy reads.  Without the page there is no player: a
        // frame buffer taken from the screen would be drawn over.
        if (alloc_offscreen()) frame = offscreen_buffer;
    } else {
        frame = static_cast<uint8_t*>(alloc_fixed(CLIP_FRAME_BYTES));
        own = true;
        if (frame) set_block_type(frame, MEM_GRAFX);
    }
    if (!frame) {
        mem_free(chunks);
        return 0;
    }
    chunk_buffer = chunks;
    frame_buffer = frame;
    own_frame_buffer = own;
    build_block_table(frame_buffer);
    std::memset(clip_palette, 0, sizeof clip_palette);
    clip_palette_changed = 0;
    shown_before = false;
    average_copy = 0;
    if (frame_out) *frame_out = frame_buffer;
    if (palette_out) *palette_out = clip_palette;
    return 1;
}

int open_clip(const char* name, uint32_t buffer_size) {
    if (!chunk_buffer) return 0;
    close_clip();
    int file = file_open(name, "rb");
    if (!file) return 0;
    if (buffer_size > 0) set_file_buffer(file, buffer_size);
    uint8_t b[CLIP_HEADER_SIZE];
    le_reader header(b, sizeof b);
    if (file_read(file, b, sizeof b) != sizeof b || header.u16() != CLIP_MAGIC) {
        file_close(file);
        return 0;
    }
    clip_file = file;
    clip_header.magic = CLIP_MAGIC;
    clip_header.loop_position = header.u32_at(12);
    clip_header.fps = header.u8_at(16) ? header.u8_at(16) : 5;
    clip_ended = false;
    frame_pending = false;
    clip_palette_changed = 0;
    current_frame = 0;
    clip_frame_count = 0;
    if (!read_head()) end_clip();
    return 1;
}

int next_clip_chunk() {
    if (!clip_file || !chunk_buffer || clip_ended) return 0;
    if (!frame_buffer_valid()) return end_clip();
    for (;;) {
        const chunk_head head = next_head;
        current_frame = clip_frame_count;
        switch (head.type) {
        case CLIP_PALETTE: {
            // At most a whole palette; the rest of a longer chunk is skipped.
            uint32_t n = std::min(head.size, CLIP_MAX_PALETTE);
            if (!read_exact(clip_palette, n)) return end_clip();
            if (head.size > n && file_seek(clip_file, long(head.size - n), 1) != 0) return end_clip();
            clip_palette_changed = 1;
            if (!read_head()) return end_clip();
            continue;
        }
        case CLIP_FRAME: {
            if (head.size > CLIP_MAX_FRAME) return end_clip();
            if (current_frame == 0) std::memset(frame_buffer, 0, CLIP_FRAME_BYTES);
            // The frame and the next chunk's header in one read.  The read
            // overwrites the chunk buffer: a frame still waiting there is gone.
            frame_pending = false;
            size_t got = file_read(clip_file, chunk_buffer, head.size + CLIP_CHUNK_HEADER_SIZE);
            if (got < head.size) return end_clip();
            frame_pending = true;
            frame_size = head.size;
            if (got < head.size + CLIP_CHUNK_HEADER_SIZE) {
                // The file ends after this frame without its loop chunk: the
                // frame is shown and the next call ends the clip.
                next_head = {0, 0};
                ++clip_frame_count;
                return 1;
            }
            next_head = parse_head(chunk_buffer + head.size);
            if (next_head.type != CLIP_LOOP) {
                ++clip_frame_count;
                return 1;
            }
            if (!take_loop()) {
                clip_ended = true;
                clip_frame_count = 0;
            }
            return 1;
        }
        case CLIP_LOOP:
            if (!take_loop()) return end_clip();
            return 0;
        default:
            return end_clip();
        }
    }
}

void decode_clip_frame() {
    if (!frame_pending || !frame_buffer_valid()) return;
    decode_block_frame(chunk_buffer, frame_size, frame_buffer);
    frame_pending = false;
}

uint32_t show_clip_frame(int fps, int load_palette) {
    if (fps < 1) fps = 5;
    if (shown_before) {
        // Start the copy early by the time a copy takes, plus 5 ms.
        uint32_t due = last_shown + uint32_t(1000 / fps) - average_copy - 5;
        while (int32_t(get_time() - due) < 0) {
        }
    }
    if (clip_palette_changed && load_palette) {
        clip_palette_changed = 0;
        set_palette(clip_palette);
    }
    uint32_t t0 = get_time();
    // Only the off-screen page reaches the clip area; elsewhere the clip is
    // decoded and paced but not shown.
    if (screen_mode == MODE_640X480 && frame_buffer == offscreen_buffer) show_clip_area();
    uint32_t t1 = get_time();
    last_shown = t1;
    shown_before = true;
    average_copy = ((t1 - t0) * 15 + average_copy + 8) / 16;
    return t0;
}

void close_clip() {
    if (clip_file) file_close(clip_file);
    clip_file = 0;
    clip_ended = false;
    frame_pending = false;
}

void free_clip_player() {
    close_clip();
    if (own_frame_buffer)
        mem_free(frame_buffer);
    else if (frame_buffer_valid())
        free_offscreen();
    if (chunk_buffer) mem_free(chunk_buffer);
    chunk_buffer = nullptr;
    frame_buffer = nullptr;
    own_frame_buffer = false;
}
