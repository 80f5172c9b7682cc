#!/usr/bin/env bash
# Builds the fuzz targets of the readers of outside input (preset files, host
# state blobs, pack descriptions, the settings file) with clang's libFuzzer
# under ASan and UBSan, and runs each for a given time.
#
#   scripts/fuzz.sh [seconds per target (default 600)] [target ...]
#
# Targets: preset_file, state_blob, pack_info, settings_file (default: all
# four, one after another; TAVRIX_FUZZ_PARALLEL=1 runs them at the same time,
# one core each).
# TAVRIX_FUZZ_BUILD_JOBS limits the build's parallel jobs (default: all cores).
# The first build compiles JUCE under ASan and takes a while; later ones reuse it.
# The seeds are tests/fuzz/corpus/<target>; inputs that the fuzzer finds go to
# build-fuzz/corpus/<target>, crashes, time-outs and leaks to
# build-fuzz/findings/<target>. A finding that is fixed belongs, minimised,
# in the checked-in corpus, which the normal test suite replays.
# Exits non-zero when a target found something.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVRIX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(preset_file state_blob pack_info settings_file)
llvm=14

"$root/scripts/install-deps.sh" "clang-$llvm" "libclang-rt-$llvm-dev"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fsanitize=fuzzer-no-link"

echo "== fuzz: building the targets in $build (log: $build/fuzz-build.log)"
started=$SECONDS
mkdir -p "$build"
{
    cmake -S "$root" -B "$build" -G Ninja -Wno-dev \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER="clang-$llvm" -DCMAKE_CXX_COMPILER="clang++-$llvm" \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DTAVRIX_BUILD_FUZZERS=ON -DTAVRIX_BUILD_TOOLS=OFF -DTAVRIX_BUILD_EDITOR=OFF -DTAVRIX_CHECK_DSP_CONTRACTS=ON \
        "${launcher[@]}" &&
        cmake --build "$build" -j "${TAVRIX_FUZZ_BUILD_JOBS:-$(nproc)}" \
            --target $(printf 'tavrix_fuzz_%s ' "${targets[@]}")
} >"$build/fuzz-build.log" 2>&1 || {
    tail -40 "$build/fuzz-build.log"
    echo "fuzz: the build failed"
    exit 1
}
echo "fuzz: built in $((SECONDS - started)) s"

# Inputs are capped at 64 KB while fuzzing (the deep-nesting seeds are longer
# and are cut); nesting and size limits are what the larger seeds exercise,
# and the corpus replay runs them whole.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

run_target() {
    local target="$1" corpus="$build/corpus/$1" findings="$build/findings/$1"
    local seeds="$root/tests/fuzz/corpus/${1//_/-}"
    mkdir -p "$corpus" "$findings"
    "$build/tests/fuzz/tavrix_fuzz_$target" "$corpus" "$seeds" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$findings/" >"$build/fuzz-$target.log" 2>&1
}

status=0
pids=()
for target in "${targets[@]}"; do
    echo "fuzz: running $target for $seconds s (log: $build/fuzz-$target.log)"
    if [ "${TAVRIX_FUZZ_PARALLEL:-0}" = 1 ]; then
        run_target "$target" &
        pids+=($!)
    else
        run_target "$target" || status=1
    fi
done
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done

for target in "${targets[@]}"; do
    log="$build/fuzz-$target.log"
    runs="$(awk '/stat::number_of_executed_units/ { print $2 }' "$log" | tail -1)"
    found="$(find "$build/findings/$target" -type f | wc -l)"
    echo "fuzz: $target: ${runs:-?} executions, $found findings"
    [ "$found" -eq 0 ] || status=1
done
echo "fuzz: took $((SECONDS - started)) s"
exit "$status"
