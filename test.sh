#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the
# plain build (build/, with the benchmarks built but not run), then a build
# with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/).
set -uo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev
          libgtest-dev libgmock-dev googletest libbenchmark-dev
          libfluidsynth-dev fluid-soundfont-gm xvfb)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null; then sudo=(sudo); fi
    "${sudo[@]}" apt-get update || exit 1
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=600 "${missing[@]}" || exit 1
fi

jobs=$(nproc)
status=0

step() {   # step NAME COMMAND...: runs one step, remembering a failure
    echo "== $1"
    shift
    if ! "$@"; then
        echo "== FAILED: $*"
        status=1
        return 1
    fi
}

# Third-party libraries' own leaks stay out of the sanitizer's reports.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

if step "plain build" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVEIL_TESTS=ON -DTVEIL_BENCH=ON &&
   step "plain build" cmake --build build -j"$jobs"; then
    step "plain tests" ctest --test-dir build --output-on-failure -j8
fi

if step "sanitizer build" cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVEIL_TESTS=ON \
        -DTVEIL_BENCH=OFF -DTVEIL_SANITIZE=ON &&
   step "sanitizer build" cmake --build build-asan -j"$jobs"; then
    step "sanitizer tests" ctest --test-dir build-asan --output-on-failure -j8
fi

if [ "$status" -eq 0 ]; then echo "== all tests passed"; else echo "== some steps FAILED"; fi
exit "$status"
