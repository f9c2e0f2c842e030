# What every end-to-end script begins with; sourced with the script's own
# arguments (TVEIL TVEIL-STANDIN WORKDIR): sets tveil, standin and work,
# starts with an empty work folder, and offers check, whose failures the
# script's exit code reports (exit $fail), with the helpers below for
# writing a script, playing it and checking its screenshots.
set -u
tveil=$1 standin=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail=0
check() {  # check WHAT EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then echo "FAIL: $1: expected [$2], got [$3]"; fail=1; else echo "ok: $1"; fi
}
# The picture size a screenshot's header holds (width and height, hex), and
# that of the main screen's 640 x 480.
png_size() { od -An -tx1 -j16 -N8 "$1" 2>/dev/null | tr -d ' \n'; }
MAIN_SCREEN_SIZE=00000280000001e0
# check_shots SIZE NAME...: each screenshot $work/NAME.png has that size.
check_shots() {
    local want=$1 shot
    shift
    for shot in "$@"; do check "screenshot $shot" "$want" "$(png_size "$work/$shot.png")"; done
}
# keys KEY...: a script's key lines, one for each.
keys() { for k in "$@"; do echo "key $k"; done; }
# run_script NAME [ERRFILE]: plays $work/NAME.script on the stand-in set in
# $work/data, its transcript in $work/NAME.log and its error stream in
# ERRFILE ($work/err); sets rc to the exit code.
run_script() {
    (cd "$work/data" && TVEIL_SCRIPT="$work/$1.script" TVEIL_TRANSCRIPT="$work/$1.log" "$tveil" >/dev/null \
        2>"${2:-$work/err}")
    rc=$?
}
