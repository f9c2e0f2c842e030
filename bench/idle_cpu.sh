#!/usr/bin/env bash
# Measures the CPU that the program uses in the SDL host while it waits:
# starts the game on the stand-in data, presses Space a few times in its
# window to skip the introduction (bench/x_keys.py, through the X test
# extension), lets the main screen settle, then samples the process's user +
# system time from /proc over a window of real time.  Five runs:
#   - the main screen as the game starts: the room's background animation
#     and its music (real work);
#   - the same with music switched off on the command line ("MUSIC QUIET"):
#     the cost of the background animation alone;
#   - the game menu open over the main screen (F2), nothing playing: a modal
#     dialog waiting for input;
#   - a screen whose palette cycles (build/bench/idle_cycling; no screen of
#     the game cycles its palette yet): real work, one present per step;
#   - the headline: the main screen with animation switched off (F7, the
#     player's own switch) and nothing playing, so that nothing plays and
#     nothing animates (target: under 1% of one core, and no audio thread
#     left).
#
#   bench/idle_cpu.sh [BUILD_DIR]       (default: build)
#
# Runs on a private Xvfb server (or, without Xvfb, on the current display).
# IDLE_SECONDS (default 20) sets the window, IDLE_SETTLE (default 3) the time
# allowed after the keys (for the audio device to close, among others).
# IDLE_SHOTS=DIR saves a screenshot of each run's screen there (needs
# ffmpeg).  Exit code 0 when the headline is under the target, 1 over it, 2
# when the measurement could not be made.
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" 2>/dev/null && pwd) || { echo "no build folder: ${1:-$repo/build}" >&2; exit 2; }
window=${IDLE_SECONDS:-20}
settle=${IDLE_SETTLE:-3}
for exe in tveil tveil-standin bench/idle_cycling; do
    [ -x "$build/$exe" ] || { echo "missing $build/$exe: build it first" >&2; exit 2; }
done
keys="$repo/bench/x_keys.py"
command -v python3 >/dev/null || { echo "python3 is needed to press keys in the window" >&2; exit 2; }
shots=${IDLE_SHOTS:-}
[ -z "$shots" ] || mkdir -p "$shots"

data="$build/idle-standin"
"$build/tveil-standin" "$data" >/dev/null || { echo "tveil-standin failed" >&2; exit 2; }

xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

if command -v Xvfb >/dev/null || [ -z "${DISPLAY:-}" ]; then
    command -v Xvfb >/dev/null || { echo "no Xvfb (apt-get install xvfb) and no display" >&2; exit 2; }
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

# measure LABEL "KEYS" PROGRAM [ARGUMENTS...]: presses the keys in the
# program's window once it is up, lets it settle, measures; prints one line
# and sets pct100.
measure() {
    local label=$1 keys_to_press=$2; shift 2
    TVEIL_HOST=sdl SDL_AUDIODRIVER=dummy "$@" >/dev/null 2>&1 </dev/null &
    game_pid=$!
    # shellcheck disable=SC2086
    python3 "$keys" --wait 15 $keys_to_press || { echo "could not press keys in the window: $label" >&2; return 2; }
    sleep "$settle"
    if [ -n "$shots" ] && command -v ffmpeg >/dev/null; then
        ffmpeg -loglevel error -y -f x11grab -i "$DISPLAY" -frames:v 1 \
            "$shots/$(echo "$label" | tr -c 'A-Za-z0-9\n' '_' | cut -c1-40).png" </dev/null
    fi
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

# Space skips the introduction's clip, then its credits and each title card;
# on the main screen a Space does nothing.
skip="space space space space space space space space"
measure "main screen, its animation and music" "$skip" "$build/tveil" || exit 2
measure "main screen, its animation, no music" "$skip" "$build/tveil" MUSIC QUIET || exit 2
measure "game menu open, nothing playing" "$skip F2" "$build/tveil" MUSIC QUIET || exit 2
measure "palette cycling (bench/idle_cycling)" "" "$build/bench/idle_cycling" || exit 2
measure "main screen, animation off (F7), nothing playing (target < 1%)" "$skip F7" "$build/tveil" MUSIC QUIET || exit 2
[ "$pct100" -lt 100 ]
