# What every end-to-end script begins with; sourced with the script's own
# arguments (TVEIL TVEIL-STANDIN WORKDIR): sets tveil, standin and work,
# starts with an empty work folder, and offers check, whose failures the
# script's exit code reports (exit $fail).
set -u
tveil=$1 standin=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail=0
check() {  # check WHAT EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then echo "FAIL: $1: expected [$2], got [$3]"; fail=1; else echo "ok: $1"; fi
}
