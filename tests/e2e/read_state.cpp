// Reads a saved game with the game's own restore code and prints the
// saved variables asked for, one "name=value" line each (the first element
// of an array), so that an end-to-end run can check the state it left:
//   tveil-e2e-state FILE NAME...
// A refused file or an unknown name ends it with exit code 1.
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/save.h"
#include "engine/saved_state.h"
#include "world/world.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tveil-e2e-state FILE NAME...\n");
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::fprintf(stderr, "tveil-e2e-state: cannot open %s\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> image(SAVE_FILE_BYTES + 1);
    const size_t length = std::fread(image.data(), 1, image.size(), f);
    std::fclose(f);
    install_world();
    if (const char* why = check_state_image(image.data(), length, true)) {
        std::fprintf(stderr, "tveil-e2e-state: %s is refused: %s\n", argv[1], why);
        return 1;
    }
    state_stream s{image.data(), length};
    if (transfer_state(TRANSFER_READ_FILE, s) != 0) return 1;
    for (int i = 2; i < argc; ++i) {
        const save_block* found = nullptr;
        for (const save_block& b : save_table)
            if (std::strcmp(b.name, argv[i]) == 0) found = &b;
        if (!found) {
            std::fprintf(stderr, "tveil-e2e-state: no saved variable %s\n", argv[i]);
            return 1;
        }
        const uint8_t* p = static_cast<const uint8_t*>(found->address);
        // The variables hold their values in the machine's own order.
        long value = p[0];
        if (found->width == 2) value = *static_cast<const int16_t*>(found->address);
        if (found->width == 4) value = *static_cast<const int32_t*>(found->address);
        std::printf("%s=%ld\n", argv[i], value);
    }
    return 0;
}
