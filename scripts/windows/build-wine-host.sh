#!/usr/bin/env bash
# Cross-builds the Wine smoke-test host (tools/wine-host) against the VST3
# interfaces that JUCE ships. Usage: build-wine-host.sh <output .exe>
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
output="$1"
sdk=/usr/share/juce/modules/juce_audio_processors/format_types/VST3_SDK
[ -d "$sdk/pluginterfaces" ] || { echo "[windows] VST3 interfaces not found in $sdk" >&2; exit 1; }

objects="$(dirname "$output")/objects"
mkdir -p "$objects"
compiler=(x86_64-w64-mingw32-g++-posix)
command -v ccache >/dev/null && compiler=(ccache "${compiler[@]}")
flags=(-std=c++17 -O2 -DUNICODE -D_UNICODE -I"$sdk")

pids=()
# The SDK's interface IDs and FUnknown helpers, compiled as they are.
for source in pluginterfaces/base/funknown.cpp pluginterfaces/base/coreiids.cpp public.sdk/source/vst/vstinitiids.cpp; do
    "${compiler[@]}" "${flags[@]}" -w -c "$sdk/$source" -o "$objects/sdk-$(basename "$source" .cpp).o" &
    pids+=($!)
done
for source in "$root"/tools/wine-host/*.cpp; do
    "${compiler[@]}" "${flags[@]}" -Wall -Wextra -Werror -c "$source" -o "$objects/host-$(basename "$source" .cpp).o" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[ "$status" -eq 0 ] || exit 1

# Linked statically so the host runs in a bare Wine prefix.
"${compiler[@]}" -static -o "$output" "$objects"/sdk-*.o "$objects"/host-*.o -lole32 -lshell32 -luser32 -lgdi32 -luuid
