#!/usr/bin/env bash
# Runs the tests under the compilers' sanitizers, each kind in a build folder of its own:
#   asan  every test under AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer,
#         in build/asan
#   tsan  the engine, processor and editor tests and the host tests that run tavrix_host processes
#         (the VST3 loaded again and again; state calls from a worker with the editor open), all
#         built with the sanitizer, under ThreadSanitizer, in build/tsan
# Usage: scripts/sanitize.sh [asan] [tsan]     (both when none is named)
# The engine's contracts are checked in every library (TAVRIX_CHECK_DSP_CONTRACTS): a broken one
# stops the test that broke it. Any report fails the test that caused it; the script ends with CTest's summary for each kind
# and how long its build and its tests took. Reports that JUCE 7.0.5 itself causes are
# suppressed by the files in scripts/sanitizers/, where each entry says why.
# TAVRIX_BUILD_DIR moves build/; TAVRIX_SANITIZE_JOBS sets the parallel jobs (default 4).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
base="${TAVRIX_BUILD_DIR:-$root/build}"
jobs="${TAVRIX_SANITIZE_JOBS:-4}"
suppressions="$root/scripts/sanitizers"

kinds=("$@")
((${#kinds[@]})) || kinds=(asan tsan)
for kind in "${kinds[@]}"; do
    case "$kind" in asan | tsan) ;; *) echo "unknown kind: $kind (asan or tsan)" >&2 && exit 2 ;; esac
done

"$root/scripts/install-deps.sh"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The test executables whose tests the thread sanitizer runs (CTest labels them by executable).
tsan_targets=(tavrix_engine_tests tavrix_processor_tests tavrix_reverb_processor_tests
    tavrix_editor_tests tavrix_reverb_editor_tests tavrix_host_load_tests tavrix_host_state_tests
    tavrix_host_lock_tests)

configure() { # folder, sanitizer flags
    local flags="$2 -fno-omit-frame-pointer"
    cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" -DTAVRIX_CHECK_DSP_CONTRACTS=ON \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
        -DCMAKE_MODULE_LINKER_FLAGS="$flags" >/dev/null
}

run_tests() { # folder, ctest arguments...
    local folder="$1"
    shift
    (cd "$folder" && "$root/scripts/with-display.sh" ctest --output-on-failure -j "$jobs" "$@")
}

summary=()
status=0

for kind in "${kinds[@]}"; do
    folder="$base/$kind"
    start=$SECONDS

    if [ "$kind" = asan ]; then
        configure "$folder" "-fsanitize=address,undefined"
        cmake --build "$folder" -j "$jobs"
    else
        configure "$folder" "-fsanitize=thread"
        cmake --build "$folder" -j "$jobs" --target "${tsan_targets[@]}"
    fi

    built=$((SECONDS - start))
    start=$SECONDS
    result=0

    if [ "$kind" = asan ]; then
        # Full unwinding: JUCE unloads libXcursor at shut-down, and only a stack that reaches
        # JUCE's own frames lets the cursor-leak suppression match.
        # intercept_tls_get_addr=0: the sanitizer's record of a thread's dynamic TLS (a loaded
        # library's thread_local variables, the plug-in's among them) guesses glibc 2.19's layout
        # whenever a block starts 16 bytes past a page boundary, reads a size from before it, and
        # the leak check's tracer then crashes at exit scanning that range ("Tracer caught signal
        # 11"). glibc 2.36 allocates the blocks with malloc, so now and then one lands there (the
        # host tests' main thread's block for the plug-in, every time). Without the record the
        # leak check still reaches what the blocks hold: from the thread's TLS vector.
        ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:intercept_tls_get_addr=0" \
            LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0" \
            UBSAN_OPTIONS="suppressions=$suppressions/ubsan.supp:print_stacktrace=1:halt_on_error=1:print_suppressions=0" \
            run_tests "$folder" || result=$?
    else
        labels="$(IFS='|' && echo "${tsan_targets[*]}")"
        TSAN_OPTIONS="suppressions=$suppressions/tsan.supp:second_deadlock_stack=1:history_size=4:print_suppressions=0" \
            run_tests "$folder" -L "^($labels)\$" || result=$?
    fi

    ((result == 0)) || status=1
    summary+=("$kind: build ${built}s, tests $((SECONDS - start))s, $([ $result = 0 ] && echo passed || echo FAILED)")
done

printf '%s\n' "${summary[@]}"
exit $status
