// The headless host's audio output: the mix as a WAV file (TVEIL_AUDIO_OUT),
// so that tests and people can check what was played and when.
#include <cstdio>

#include "host/host_impl.h"

namespace {

std::FILE* file = nullptr;
uint32_t data_bytes = 0;

void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// RIFF header of 44100 Hz 16-bit stereo PCM with `bytes` of data.
void write_header(uint32_t bytes) {
    uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                     16, 0, 0, 0,    // format chunk size
                     1, 0, 2, 0,     // PCM, 2 channels
                     0, 0, 0, 0,     // frames per second
                     0, 0, 0, 0,     // bytes per second
                     4, 0, 16, 0,    // bytes per frame, bits per sample
                     'd', 'a', 't', 'a', 0, 0, 0, 0};
    put32(h + 4, 36 + bytes);
    put32(h + 24, 44100);
    put32(h + 28, 44100 * 4);
    put32(h + 40, bytes);
    std::fseek(file, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, file);
    std::fseek(file, 0, SEEK_END);
}

}  // namespace

bool wav_out_open(const char* path) {
    wav_out_close();
    file = std::fopen(path, "wb");
    if (!file) return false;
    data_bytes = 0;
    write_header(0);
    return true;
}

void wav_out_write(const int16_t* frames, int count) {
    if (!file || count <= 0) return;
    // A RIFF file ends at 4 GB; later frames are dropped.
    uint64_t bytes = uint64_t(count) * 4;
    if (data_bytes + bytes > 0xFFFFFF00u) return;
    uint8_t buf[4096];
    int done = 0;
    while (done < count) {
        int n = count - done < 1024 ? count - done : 1024;
        for (int i = 0; i < 2 * n; ++i) {
            uint16_t v = uint16_t(frames[2 * done + i]);
            buf[2 * i] = uint8_t(v);
            buf[2 * i + 1] = uint8_t(v >> 8);
        }
        std::fwrite(buf, 1, size_t(4 * n), file);
        done += n;
    }
    data_bytes += uint32_t(bytes);
    write_header(data_bytes);
}

void wav_out_close() {
    if (!file) return;
    write_header(data_bytes);
    std::fclose(file);
    file = nullptr;
}
