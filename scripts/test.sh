#!/usr/bin/env bash
# Command 2: install what is missing, build and run every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVRIX_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
"$root/scripts/configure-and-build.sh"

# GUI tests need a display; run the whole suite under a virtual one. Under CI
# (CI=true) a window test without a display fails instead of skipping.
cd "$build"
"$root/scripts/with-display.sh" ctest --output-on-failure -j "$(nproc)"

# Further checks that are not CTest executables (e.g. the Windows cross-build).
for check in "$root"/scripts/test.d/*.sh; do
    [ -e "$check" ] && TAVRIX_BUILD_DIR="$build" bash "$check"
done
echo "All tests passed."
