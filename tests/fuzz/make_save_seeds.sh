#!/usr/bin/env bash
# Writes the stand-in data set that the saved-game fuzz target plays on, and
# that target's seeds: the game's own RESTART.DAT from its start-up, and a
# game saved through the game menu after a command.
#   make_save_seeds.sh TVEIL TVEIL-STANDIN STANDIN_FOLDER SEED_FOLDER
set -euo pipefail
tveil=$1 standin=$2 data=$3 seeds=$4
rm -rf "$data"
"$standin" "$data" >/dev/null
mkdir -p "$seeds"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
{
    echo "key Space"          # skips the introduction
    echo "sync"
    echo "sentence 3 1 0"
    echo "sync"
    echo "key F2"; echo "wait 300"
    echo "key s"; echo "wait 300"
    for k in S e e d Enter; do echo "key $k"; done
    echo "wait 300"
    echo "sync"
    echo "quit"
} >"$script"
(cd "$data" && TVEIL_HOST=headless TVEIL_SCRIPT="$script" ASAN_OPTIONS=detect_leaks=0 "$tveil" >/dev/null 2>&1) || true
cp "$data/SAVES/RESTART.DAT" "$seeds/restart.sav"
cp "$data/SAVES/TVEIL000.SAV" "$seeds/saved.sav"
rm -rf "$data/SAVES"/*
