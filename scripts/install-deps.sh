#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need (as root, or with sudo).
# Only packages that are missing are installed.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache git zip unzip python3 patch
    juce-modules-source
    libflac-dev libvorbis-dev libogg-dev zlib1g-dev libpng-dev libjpeg-dev libexpat1-dev
    libasound2-dev libfreetype-dev libfontconfig1-dev libcurl4-openssl-dev
    # system typefaces for the names the embedded one cannot draw (Greek, CJK), which the tests draw
    fonts-dejavu-core fonts-wqy-microhei
    libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev
    libgtest-dev googletest libbenchmark-dev
    xvfb xauth x11-utils libxtst-dev
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Another package run (a fresh machine's automatic updates, say) may hold the package
# locks: each apt-get step waits for them at most this many seconds, then fails saying so.
lock_wait="${TAVRIX_APT_LOCK_WAIT:-900}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# apt-get waits for the dpkg lock itself (DPkg::Lock::Timeout), but not for the package
# lists' lock that "update" takes: a step refused for a lock is tried again until the wait is over.
apt_get() {
    local deadline=$((SECONDS + lock_wait)) errors status
    errors="$(mktemp)"

    while :; do
        status=0
        "${sudo_cmd[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
            apt-get -o "DPkg::Lock::Timeout=$lock_wait" "$@" 2>"$errors" || status=$?
        cat "$errors" >&2

        if ((status == 0)) || ! grep -qE "Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock" "$errors"; then
            rm -f "$errors"
            return "$status"
        fi

        if ((SECONDS >= deadline)); then
            rm -f "$errors"
            echo "install-deps.sh: another package run held the package lock for ${lock_wait} s (apt-get $1); run this again once it is done" >&2
            return 1
        fi

        sleep 5
    done
}

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
