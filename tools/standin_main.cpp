// tveil-standin OUTDIR: writes the stand-in data set into OUTDIR.
#include <cstdio>

#include "tools/standin.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tveil-standin OUTDIR\n");
        return 2;
    }
    if (!write_standin(argv[1])) return 1;
    std::printf("stand-in data written to %s\n", argv[1]);
    return 0;
}
