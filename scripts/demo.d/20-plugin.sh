#!/usr/bin/env bash
# Installs the built VST3 bundle where Linux hosts look (~/.vst3) and shows it working: tavrix_host
# loads it, prints its name, buses and parameters, renders a test signal and prints the WAV path.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${TAVRIX_BUILD_DIR:-$root/build}"

bundle="$build/reverb/processor/TavrixReverb_artefacts/Release/VST3/TAVRIX Reverb.vst3"
host="$build/tools/host/tavrix_host"

if [ ! -d "$bundle" ] || [ ! -x "$host" ]; then
    echo "The VST3 bundle or tavrix_host is missing; build first (scripts/configure-and-build.sh)." >&2
    exit 1
fi

installed="$HOME/.vst3/TAVRIX Reverb.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$installed"
cp -R "$bundle" "$installed"
echo "Installed the VST3 plug-in: $installed"

output="$build/demo/tavrix-reverb-demo.wav"
mkdir -p "$(dirname "$output")"
command=("$host" "$installed" --output "$output" --seconds 4)

if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a "${command[@]}"
else
    "${command[@]}"
fi
