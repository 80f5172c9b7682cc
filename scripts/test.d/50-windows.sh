#!/usr/bin/env bash
# The Windows x64 VST3 deliverable: cross-builds it with MinGW-w64, checks its
# exports and imports, and runs the Wine smoke host on it, headless and then
# with the editor under Xvfb. Prints "windows: N passed, N failed" and exits
# non-zero when a check failed.
#
# The Wine prefix and the home folder Wine sees (and so the plug-in's
# Documents folder) live in the build folder, never in the real home.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
base="${TAVRIX_BUILD_DIR:-$root/build}"
out="$base/windows"
started=$SECONDS

"$root/scripts/install-deps.sh" \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64 mingw-w64-tools libz-mingw-w64-dev \
    wine64 wine xvfb xauth dpkg-dev || exit 1

passed=0
failed=0
record() { # record <0|1 exit status> <name> [detail]
    if [ "$1" -eq 0 ]; then
        echo "PASS: $2"
        passed=$((passed + 1))
    else
        echo "FAIL: $2${3:+: $3}"
        failed=$((failed + 1))
    fi
}
finish() {
    echo "windows: took $((SECONDS - started)) s"
    echo "windows: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
}

echo "== Windows VST3 (MinGW-w64 cross build, Wine smoke test)"
mkdir -p "$out"
dll="$("$root/scripts/windows/build-vst3.sh" | tail -1)"
status=$?
if [ "$status" -eq 3 ]; then
    echo "windows: plug-in target not present (TavrixReverb_VST3): the Windows build and Wine smoke test are skipped"
    exit 0
fi
record "$status" "the Release bundle 'TAVRIX Reverb.vst3/Contents/x86_64-win/TAVRIX Reverb.vst3' builds"
echo "windows: cross libraries and bundle ready after $((SECONDS - started)) s"
[ "$status" -eq 0 ] || finish

headers="$(x86_64-w64-mingw32-objdump -p "$dll")"
exports="$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | awk '/^\t\[/ { print $NF }' | sort | xargs)"
[ "$exports" = "ExitDll GetPluginFactory InitDll" ]
record $? "exports exactly GetPluginFactory, InitDll and ExitDll" "exports: $exports"

host="$out/wine-host/wine-host.exe"
"$root/scripts/windows/build-wine-host.sh" "$host"
status=$?
record "$status" "the Wine smoke host builds"
[ "$status" -eq 0 ] || finish

# Wine in a private prefix, with a private home for the folders it links in.
export WINEPREFIX="$out/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$out/wine-home"
mkdir -p "$HOME"
stop_wine() { wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; }
(unset DISPLAY; timeout 300 wineboot -i >"$out/wineboot.log" 2>&1)
record $? "a Wine prefix starts" "see $out/wineboot.log"
stop_wine

# Every imported DLL must be one that Windows itself provides (Wine's
# system32 holds the same set): no MinGW runtime or zlib DLL.
foreign=""
for name in $(awk '/DLL Name:/ { print $3 }' <<<"$headers"); do
    [ -n "$(find "$WINEPREFIX/drive_c/windows/system32" -maxdepth 1 -iname "$name" -print -quit)" ] || foreign+="$name "
done
[ -z "$foreign" ]
record $? "imports only system DLLs (linked -static)" "also imports $foreign"

plugin="$(winepath -w "$dll" 2>/dev/null)"
screenshot="$(winepath -w "$out/editor.bmp" 2>/dev/null)"
tally() { # tally <log> <exit status>: shows and counts the host's results
    grep -E '^(PASS|FAIL):' "$1"
    passed=$((passed + $(grep -c '^PASS:' "$1")))
    failed=$((failed + $(grep -c '^FAIL:' "$1")))
    if [ "$2" -ne 0 ] && ! grep -q '^FAIL:' "$1"; then
        record 1 "the smoke host runs to the end" "exit status $2, see $1.stderr"
    fi
}

log="$out/smoke-headless.log"
env -u DISPLAY timeout 300 wine "$host" "$plugin" >"$log" 2>"$log.stderr"
tally "$log" $?
# A wineserver started without a display cannot create windows: stop it so
# the editor run starts one under Xvfb.
stop_wine

log="$out/smoke-editor.log"
for attempt in 1 2; do
    xvfb-run -a -s "-screen 0 1280x1024x24" timeout 300 wine "$host" "$plugin" --editor \
        --screenshot "$screenshot" >"$log" 2>"$log.stderr"
    status=$?
    stop_wine
    # On a heavily loaded machine Wine's desktop process can start too late
    # for the first window; that says nothing about the plug-in, so try once more.
    grep -q 'host window cannot be created' "$log" || break
    [ "$attempt" -eq 1 ] && echo "windows: Wine's desktop did not start in time, running the editor check again"
done
tally "$log" "$status"

# The settings file behind links: two homes whose settings files link to one file (Wine makes
# no links of its own, so they are made here), written through and sharing that file's lock.
checker="$out/tools/windows-settings-check/tavrix_windows_settings_check.exe"
cmake --build "$out" --target tavrix_windows_settings_check -j 3 >"$out/settings-check-build.log" 2>&1
status=$?
record "$status" "the settings link check builds" "see $out/settings-check-build.log"
if [ "$status" -eq 0 ]; then
    links="$out/settings-links"
    rm -rf "$links"
    mkdir -p "$links/kept" "$links/home 1/TAVRIX" "$links/home 2/TAVRIX"
    ln -s "$links/kept/TAVRIX Reverb.settings" "$links/home 1/TAVRIX/TAVRIX Reverb.settings"
    ln -s "../../kept/TAVRIX Reverb.settings" "$links/home 2/TAVRIX/TAVRIX Reverb.settings"
    log="$out/settings-links.log"
    env -u DISPLAY timeout 120 wine "$checker" "$(winepath -w "$links" 2>/dev/null)" >"$log" 2>"$log.stderr"
    status=$?
    stop_wine
    grep '^NOTE:' "$log"
    tally "$log" "$status"
    [ -L "$links/home 1/TAVRIX/TAVRIX Reverb.settings" ] && [ -L "$links/home 2/TAVRIX/TAVRIX Reverb.settings" ]
    record $? "the linked settings files are still links after the saves"
    beside="$(find "$links/home 1/TAVRIX" "$links/home 2/TAVRIX" -mindepth 1 ! -name 'TAVRIX Reverb.settings')"
    [ -z "$beside" ]
    record $? "nothing is left beside the links" "found $beside"
fi

finish
