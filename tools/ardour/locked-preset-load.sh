#!/usr/bin/env bash
# Manual check, not part of CI: Ardour 7.3 (Debian 12's `ardour` package) loads a saved preset of the
# built VST3 in its headless Lua interpreter with the Dummy backend (locked-preset-load.lua). Ardour
# holds the plug-in's process lock around the load, so a plug-in that calls back into it from inside
# the load freezes it: the run is killed after the time bound and reported as a hang.
#
#   tools/ardour/locked-preset-load.sh [bundle.vst3] [seconds]
#
# Everything goes into a temporary folder (home, VST3 path, session), removed afterwards.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bundle="${1:-${TAVRIX_BUILD_DIR:-$root/build}/reverb/processor/TavrixReverb_artefacts/Release/VST3/TAVRIX Reverb.vst3}"
seconds="${2:-60}"

if ! command -v ardour7-lua >/dev/null; then
    echo "ardour7-lua not found: apt-get install ardour" >&2
    exit 2
fi
if [ ! -d "$bundle" ]; then
    echo "No VST3 bundle at '$bundle': build first or name it" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.vst3" "$work/sessions"
cp -a "$bundle" "$work/home/.vst3/"

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export VST3_PATH="$work/home/.vst3"

# Ardour's headless interpreter reads the plug-in cache only: its scanner indexes the bundle first.
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -q "$work/home/.vst3/$(basename "$bundle")" \
    || { echo "Ardour's VST3 scanner refused the bundle" >&2; exit 2; }

started=$(date +%s.%N)
timeout -s KILL "$seconds" ardour7-lua "$(dirname "$0")/locked-preset-load.lua" "$work/sessions/locked-preset-load" 2>&1 \
    | grep -v '^\s*$'
status=${PIPESTATUS[0]}
elapsed=$(echo "$(date +%s.%N) - $started" | bc)

if [ "$status" -eq 137 ]; then
    echo "HANG: ardour7-lua killed after ${seconds} s"
else
    echo "ardour7-lua ended with status $status after ${elapsed} s"
fi
exit "$status"
