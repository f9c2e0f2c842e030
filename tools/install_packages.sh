#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, and
# only those that are missing: unattended, through sudo when not run as
# root.  play.sh and test.sh both call it; "test" adds what only the test
# command needs (clang, for its build with a second compiler, and its
# run-time libraries, for the fuzz targets' libFuzzer).
#   tools/install_packages.sh [play|test]
set -uo pipefail

packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev
          libgtest-dev libgmock-dev googletest libbenchmark-dev
          libfluidsynth-dev fluid-soundfont-gm xvfb)
if [ "${1:-play}" = test ]; then packages+=(clang libclang-rt-dev); fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null; then sudo=(sudo); fi
"${sudo[@]}" apt-get update || exit 1
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=600 "${missing[@]}" || exit 1
