#!/usr/bin/env bash
# Measures the CPU that the game uses in the SDL host while it waits for
# input on the main screen: starts it on the stand-in data, lets start-up
# settle, then samples the process's user + system time from /proc over a
# window of real time.  Two runs: the headline with music switched off on
# the command line ("MUSIC QUIET"), so that nothing plays and nothing
# animates (target: under 1% of one core, and no audio thread left), and one
# with the room's music playing, for comparison (real work: the synthesizer).
#
#   bench/idle_cpu.sh [BUILD_DIR]       (default: build)
#
# Runs on the current display if there is one (DISPLAY or WAYLAND_DISPLAY),
# else on a private Xvfb server.  IDLE_SECONDS (default 20) sets the window,
# IDLE_SETTLE (default 3) the time allowed for start-up (and for the audio
# device to close after it).  Exit code 0 when the headline is under the
# target, 1 over it, 2 when the measurement could not be made.
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" 2>/dev/null && pwd) || { echo "no build folder: ${1:-$repo/build}" >&2; exit 2; }
window=${IDLE_SECONDS:-20}
settle=${IDLE_SETTLE:-3}
for exe in tveil tveil-standin; do
    [ -x "$build/$exe" ] || { echo "missing $build/$exe: build it first" >&2; exit 2; }
done

data="$build/idle-standin"
"$build/tveil-standin" "$data" >/dev/null || { echo "tveil-standin failed" >&2; exit 2; }

xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    command -v Xvfb >/dev/null || { echo "no display and no Xvfb (apt-get install xvfb)" >&2; exit 2; }
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 10 number <"$fifo"
    rm -f "$fifo"
    [ -n "${number:-}" ] || { echo "Xvfb did not start" >&2; exit 2; }
    export DISPLAY=":$number"
fi
cd "$data" || exit 2

# utime + stime in clock ticks (fields 14 and 15; the name field may hold blanks).
cpu_ticks() { local s; s=$(cat "/proc/$game_pid/stat" 2>/dev/null) || return 1
              s=${s##*) }; set -- $s; echo $(( ${12} + ${13} )); }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
hz=$(getconf CLK_TCK)

# measure LABEL [GAME ARGUMENTS...]: prints one line; sets pct100.
measure() {
    local label=$1; shift
    TVEIL_HOST=sdl SDL_AUDIODRIVER=dummy "$build/tveil" "$@" >/dev/null 2>&1 </dev/null &
    game_pid=$!
    sleep "$settle"
    local first t_first last t_last end v state
    first=$(cpu_ticks) || { echo "the game ended during start-up; nothing to measure" >&2; game_pid=""; return 2; }
    t_first=$(now_ms)
    last=$first
    t_last=$t_first
    end=$(( t_first + window * 1000 ))
    while [ "$(now_ms)" -lt "$end" ]; do
        sleep 0.1
        state=$(awk '{print $3}' "/proc/$game_pid/stat" 2>/dev/null)
        [ -z "$state" ] || [ "$state" = Z ] && break
        v=$(cpu_ticks) || break
        last=$v
        t_last=$(now_ms)
    done
    # SDL names its audio threads "SDLAudio..."; none should be left when silent.
    local audio_threads
    audio_threads=$(cat /proc/"$game_pid"/task/*/comm 2>/dev/null | grep -c '^SDLAudio')
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
    local elapsed=$(( t_last - t_first ))
    [ "$elapsed" -gt 0 ] || { echo "the game ended before the measurement" >&2; return 2; }
    local used_ms=$(( (last - first) * 1000 / hz ))
    # Percent of one core, to a hundredth.
    pct100=$(( used_ms * 10000 / elapsed ))
    printf 'idle CPU, %s: %d ms over %d ms of waiting = %d.%02d%% of one core; audio threads: %d\n' \
        "$label" "$used_ms" "$elapsed" $(( pct100 / 100 )) $(( pct100 % 100 )) "$audio_threads"
    if [ "$elapsed" -lt $(( window * 1000 - 200 )) ]; then
        echo "note: the game ended after $elapsed ms, before the ${window} s window was over"
    fi
    return 0
}

measure "with the room's music" || exit 2
measure "nothing playing (target < 1%)" MUSIC QUIET || exit 2
[ "$pct100" -lt 100 ]
