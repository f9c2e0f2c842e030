#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, with
# warnings as errors in every build:
#   build-release/  g++, Release, the tests and the benchmarks (built, not run)
#   build-asan/     g++, RelWithDebInfo, AddressSanitizer and UndefinedBehaviorSanitizer
#   build-clang/    clang, Debug
#   build-fuzz/     clang, the fuzz targets (libFuzzer with both sanitizers),
#                   each run for 20 seconds
set -uo pipefail
cd "$(dirname "$0")"

tools/install_packages.sh test || exit 1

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

# build NAME DIR CMAKE-OPTIONS...: configures and builds DIR, then runs its tests.
build() {
    local name=$1 dir=$2
    shift 2
    if step "$name build" cmake -S . -B "$dir" -DTVEIL_TESTS=ON -DTVEIL_WERROR=ON "$@" &&
       step "$name build" cmake --build "$dir" -j"$jobs"; then
        step "$name tests" ctest --test-dir "$dir" --output-on-failure -j8
    fi
}

# Third-party libraries' own leaks stay out of the sanitizer's reports.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

build "release" build-release -DCMAKE_BUILD_TYPE=Release -DTVEIL_BENCH=ON
build "sanitizer" build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVEIL_BENCH=OFF -DTVEIL_SANITIZE=ON
build "clang" build-clang -DCMAKE_BUILD_TYPE=Debug -DTVEIL_BENCH=OFF \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang

# Every reader fuzzed for a short while, its consumer driven too; any crash,
# sanitizer report, leak or timeout fails the step (tests/fuzz/run.sh).
if step "fuzz build" cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVEIL_FUZZ=ON -DTVEIL_WERROR=ON \
        -DTVEIL_TESTS=OFF -DTVEIL_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang &&
   step "fuzz build" cmake --build build-fuzz -j"$jobs"; then
    step "fuzz runs" tests/fuzz/run.sh 20 build-fuzz
fi

if [ "$status" -eq 0 ]; then echo "== all tests passed"; else echo "== some steps FAILED"; fi
exit "$status"
