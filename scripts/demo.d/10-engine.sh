#!/usr/bin/env bash
# Shows the reverb engine working: the kernel benchmark summaries, then the impulse
# response of the default settings written as a WAV file into the build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${TAVRIX_BUILD_DIR:-$root/build}"
tools="$build/tools/engine"

if [ ! -x "$tools/tavrix_engine_benchmark" ] || [ ! -x "$tools/tavrix_impulse_response" ]; then
    cmake --build "$build" --target tavrix_engine_benchmark tavrix_impulse_response
fi

"$tools/tavrix_engine_benchmark" 5

# The same kernel against JUCE's reverb under Google Benchmark (built when JUCE
# and the benchmark library are there): a short run, the realtime column is the figure.
if cmake --build "$build" --target tavrix_realtime_benchmark >/dev/null 2>&1; then
    "$tools/tavrix_realtime_benchmark" --benchmark_min_time=0.1
fi

wav="$build/tavrix-impulse-response.wav"
"$tools/tavrix_impulse_response" "$wav" >/dev/null
echo "Impulse response of the default settings: $wav"
