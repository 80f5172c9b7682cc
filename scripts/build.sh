#!/usr/bin/env bash
# Command 1: install what is missing, build everything and show the reverb working.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVRIX_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
"$root/scripts/configure-and-build.sh"

for demo in "$root"/scripts/demo.d/*.sh; do
    [ -e "$demo" ] && TAVRIX_BUILD_DIR="$build" bash "$demo"
done
