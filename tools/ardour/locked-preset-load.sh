#!/usr/bin/env bash
# Manual check, not part of CI: Ardour 7.3 (Debian 12's `ardour` package) loads saved presets of the
# built VST3 in its headless Lua interpreter with the Dummy backend (locked-preset-load.lua):
#   1. values set through Ardour, then the preset loaded and the values read at once, some rounds;
#   2. a session of some instances with values set through Ardour, saved, loaded again, then each
#      instance's preset loaded and its values read at once; and whether the saved session stores
#      each instance as holding its last preset unmodified.
# Ardour holds the plug-in's process lock around a load, so a plug-in that calls back into it from
# inside the load freezes it: a run is killed after the time bound and reported as a hang.
#
#   tools/ardour/locked-preset-load.sh [bundle.vst3] [seconds] [rounds] [instances]
#
# Defaults: the Release build's bundle, 60 s per run, 10 rounds, 15 instances. Everything goes into
# a temporary folder (home, VST3 path, sessions), removed afterwards. Exits non-zero when a case
# failed.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bundle="${1:-${TAVRIX_BUILD_DIR:-$root/build}/reverb/processor/TavrixReverb_artefacts/Release/VST3/TAVRIX Reverb.vst3}"
seconds="${2:-60}"
rounds="${3:-10}"
instances="${4:-15}"
script="$(dirname "$0")/locked-preset-load.lua"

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

failed=0
run() { # run <mode> <session folder> <count>: one ardour7-lua process with the time bound
    local started status
    started=$(date +%s.%N)
    timeout -s KILL "$seconds" ardour7-lua "$script" "$@" 2>&1 | grep -v '^\s*$'
    status=${PIPESTATUS[0]}
    if [ "$status" -eq 137 ]; then
        echo "HANG: ardour7-lua ($1) killed after ${seconds} s"
    else
        echo "ardour7-lua ($1) ended with status $status after $(echo "$(date +%s.%N) - $started" | bc) s"
    fi
    [ "$status" -eq 0 ] || failed=1
    return "$status"
}

echo "== Values set through Ardour, the preset loaded and read at once, $rounds rounds"
run rounds "$work/sessions/locked-preset-load" "$rounds"

echo "== A session of $instances instances loaded, then each instance's preset loaded and read at once"
session="$work/sessions/session-preset-load"
if run session-create "$session" "$instances"; then
    run session-load "$session" "$instances"
    # Each instance's flag as the saved session stores it: 0 says it holds its last preset unmodified.
    flags="$(grep -o 'parameter-changed-since-last-preset="[01]"' "$session/session-preset-load.ardour" | sort | uniq -c | xargs)"
    echo "RESULT: the saved session stores ${flags:-no flags}"
fi

exit "$failed"
