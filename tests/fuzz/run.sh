#!/usr/bin/env bash
# Runs every fuzz target for SECONDS seconds each, several at a time, and
# fails when any of them finds a crash, a sanitizer report, a leak or a
# timeout.  The targets come from a build with TVEIL_FUZZ=ON (build-fuzz/ by
# default; the README's test command makes it):
#
#   tests/fuzz/run.sh SECONDS [BUILD_FOLDER]
#
# Each target starts from its seed corpus (written at build time by the
# project's writers) and from what earlier runs in the same build folder
# added (BUILD_FOLDER/fuzz-runs/NAME/corpus).  An input that fails is kept as
# BUILD_FOLDER/fuzz-runs/NAME/crash-... (or leak-, timeout-, oom-); the
# target's log is BUILD_FOLDER/fuzz-runs/NAME/log.  Replay one input with
#   BUILD_FOLDER/tests/fuzz/fuzz_NAME FILE
# TVEIL_FUZZ_JOBS sets how many targets run at once (default: half the cores).
set -uo pipefail

seconds=${1:-}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: tests/fuzz/run.sh SECONDS [BUILD_FOLDER]" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${2:-$here/../../build-fuzz}" 2>/dev/null && pwd) || { echo "run.sh: no build folder ${2:-build-fuzz}" >&2; exit 2; }
bin=$build/tests/fuzz
work=$build/fuzz-runs
if [ ! -d "$bin/seeds" ]; then
    echo "run.sh: $bin holds no fuzz targets (configure with -DTVEIL_FUZZ=ON and build)" >&2
    exit 2
fi
jobs=${TVEIL_FUZZ_JOBS:-$(( $(nproc) / 2 ))}
[ "$jobs" -ge 1 ] || jobs=1

# Per target: the longest input tried and the dictionary, if any.
declare -A max_len=([textfile]=8192 [picture]=16384 [region]=4096 [font]=8192 [objects]=4400
                    [music]=4096 [sound]=16384 [flic]=16384 [clip]=32768 [config]=1024 [save]=24000 [tutorial]=8192)
declare -A dict=([music]=xmidi [flic]=flic [clip]=clip [config]=config [tutorial]=tutorial)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/../lsan.supp:print_suppressions=0"
export TVEIL_HOST=headless

run_target() {   # run_target NAME: one target's run, its status in NAME/status
    local name=$1 dir=$work/$1
    mkdir -p "$dir/corpus"
    local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1
                -artifact_prefix="$dir/" -max_len="${max_len[$name]:-8192}")
    [ -n "${dict[$name]:-}" ] && args+=(-dict="$here/dict/${dict[$name]}.dict")
    "$bin/fuzz_$name" "${args[@]}" "$dir/corpus" "$bin/seeds/$name" > "$dir/log" 2>&1
    echo $? > "$dir/status"
}

names=()
for f in "$bin"/fuzz_*; do
    name=${f##*/fuzz_}
    [ -x "$f" ] && [ -f "$f" ] && [ "$name" != seeds ] && names+=("$name")
done
echo "fuzzing ${#names[@]} targets for $seconds s each, $jobs at a time"
running=0
for name in "${names[@]}"; do
    rm -f "$work/$name/status"
    run_target "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

status=0
printf '%-10s %10s %8s %8s  %s\n' target inputs "inputs/s" coverage result
for name in "${names[@]}"; do
    dir=$work/$name
    code=$(cat "$dir/status" 2>/dev/null || echo 1)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$dir/log" | tail -1 | cut -d' ' -f2)
    if [ "$code" = 0 ]; then result=ok; else result="FAILED (exit $code), see $dir/log"; status=1; fi
    printf '%-10s %10s %8s %8s  %s\n' "$name" "${runs:--}" "${rate:--}" "${cov:--}" "$result"
    if [ "$code" != 0 ]; then
        grep -E 'ERROR|SUMMARY|tveil-fuzz|Test unit written|runtime error' "$dir/log" | head -8 | sed 's/^/    /'
    fi
done
exit "$status"
