#!/usr/bin/env bash
# Cross-builds the Windows x64 VST3 bundle (Release) with MinGW-w64 into
# ${TAVRIX_BUILD_DIR:-build}/windows and prints the path of the plug-in DLL
# inside the bundle as the last line on stdout.
# TAVRIX_WINDOWS_SOURCE_DIR selects another source tree (default: this repository).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source_dir="${TAVRIX_WINDOWS_SOURCE_DIR:-$root}"
build="${TAVRIX_BUILD_DIR:-$root/build}/windows"
target=TavrixReverb_VST3
product="TAVRIX Reverb"

log() { echo "[windows] $*" >&2; }

libs="$("$root/scripts/windows/build-cross-libs.sh" | tail -1)"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

log "configuring $build"
cmake -S "$source_dir" -B "$build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DTAVRIX_MINGW_LIBS_DIR="$libs" \
    -DTAVRIX_BUILD_TESTS=OFF \
    -DTAVRIX_BUILD_TOOLS=OFF \
    "${launcher[@]}" >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log" >&2
    exit 1
}

if ! cmake --build "$build" --target help 2>/dev/null | grep -q "^$target:"; then
    log "plug-in target not present ($target)"
    exit 3
fi

log "building $target"
cmake --build "$build" --target "$target" -j "$(nproc)" >&2

dll="$(find "$build" -path "*/$product.vst3/Contents/x86_64-win/$product.vst3" -type f | head -1)"
if [ -z "$dll" ]; then
    log "the bundle '$product.vst3/Contents/x86_64-win/$product.vst3' was not produced"
    exit 1
fi
echo "$dll"
