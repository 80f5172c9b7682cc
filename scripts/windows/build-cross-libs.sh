#!/usr/bin/env bash
# Cross-builds static libpng, libjpeg and expat for MinGW-w64 from Debian's
# source packages (Debian ships no MinGW builds of them; its JUCE omits the
# bundled copies of the first two, and expat reads all XML from outside).
# The result is cached outside the repository, keyed by the source package
# versions, the compiler and this recipe, so later runs reuse it.
#
# Prints the install prefix (include/, lib/) as the last line on stdout.
# Needs network access only when the cache holds no matching build.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
cache="${TAVRIX_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tavrix-mingw}"
packages=(libpng1.6 libjpeg-turbo expat)

log() { echo "[cross-libs] $*" >&2; }

# A private apt configuration with deb-src entries derived from the machine's
# own sources, so the system's apt setup is left untouched.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
: >"$apt_dir/sources.list"
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$apt_dir/sources.list"
fi
rm -f "$apt_dir"/sources.list.d/*
for f in /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt_dir/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    # Every stanza that offers binary packages gets a source twin; stanzas
    # without "deb" in Types are dropped.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:([^\n]*[ \t])?deb([ \t\n]|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
        "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done

apt_opts=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir"
    -o "Dir::Cache::Archives=$apt_dir/archives"
    -o "Dir::Cache::pkgcache="
    -o "Dir::Cache::srcpkgcache="
    -o "APT::Sandbox::User=root"
)

recipe_hash="$(cat "$0" "$toolchain" | sha256sum | cut -c1-12)"
compiler="$(dpkg-query -W -f='${Package}=${Version} ' gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev 2>/dev/null || x86_64-w64-mingw32-gcc-posix -dumpfullversion)"

apt-get "${apt_opts[@]}" update -qq >"$apt_dir/update.log" 2>&1 || log "updating the source index failed"

# Fetches the newest source version of each package that the mirror serves
# (an index can list a version before its files are reachable) into $downloads.
downloads="$cache/downloads"
rm -rf "$downloads"
mkdir -p "$downloads"
versions=""
for p in "${packages[@]}"; do
    fetched=""
    for v in $(apt-cache "${apt_opts[@]}" showsrc --only-source "$p" 2>/dev/null |
        awk '/^Version:/ { print $2 }' | sort -u -r -V); do
        if (cd "$downloads" && apt-get "${apt_opts[@]}" source -qq --download-only "$p=$v" >"$apt_dir/source.log" 2>&1); then
            fetched="$p=$v"
            break
        fi
        log "cannot fetch $p $v, trying an older version"
    done
    if [ -z "$fetched" ]; then
        versions=""
        break
    fi
    versions+="$fetched "
done

if [ -z "$versions" ]; then
    # No source packages reachable (offline): fall back to the newest complete build.
    latest="$(ls -td "$cache"/libs-*/complete 2>/dev/null | head -1 || true)"
    if [ -n "$latest" ]; then
        log "source packages unavailable, reusing $(dirname "$latest")"
        dirname "$latest"
        exit 0
    fi
    log "cannot fetch the source packages:"
    cat "$apt_dir/update.log" "$apt_dir/source.log" >&2 2>/dev/null || true
    exit 1
fi

key="$(printf '%s\n' $versions "gcc=$compiler" "recipe=$recipe_hash" | sha256sum | cut -c1-16)"
prefix="$cache/libs-$key"
if [ -f "$prefix/complete" ]; then
    log "using cached build in $prefix ($versions)"
    rm -rf "$downloads"
    echo "$prefix"
    exit 0
fi

log "building $versions for MinGW-w64 into $prefix"
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
jobs="$(nproc)"

for dsc in "$downloads"/*.dsc; do
    name="$(basename "$dsc")"
    dpkg-source -q -x "$dsc" "$work/${name%%_*}" >"$work/extract.log" 2>&1 || {
        cat "$work/extract.log" >&2
        exit 1
    }
done

# Build output goes to a log that is shown only when a step fails.
cross_build() {
    local src="$1"
    shift
    local log_file="$src/build-mingw.log"
    {
        cmake -S "$src" -B "$src/build-mingw" -G Ninja -Wno-dev \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DCMAKE_PREFIX_PATH="$prefix" \
            "$@" &&
            cmake --build "$src/build-mingw" -j "$jobs" &&
            cmake --install "$src/build-mingw"
    } >"$log_file" 2>&1 || {
        tail -50 "$log_file" >&2
        log "cross-building $(basename "$src") failed"
        exit 1
    }
}

jpeg_src="$work/libjpeg-turbo"
png_src="$work/libpng1.6"

cross_build "$jpeg_src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
# JUCE includes jpeglib with JPEG_INTERNALS, which needs jpegint.h.
cp "$jpeg_src/jpegint.h" "$prefix/include/"
# JUCE includes jpeglib inside its own namespace after windows.h and then
# names jpeglibNamespace::boolean, so the typedef must not be skipped when
# rpcndr.h already defined the global one.
python3 - "$prefix/include/jconfig.h" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path).read()
fixed = re.sub(r'#ifndef __RPCNDR_H__[^\n]*\ntypedef unsigned char boolean;\n#endif',
               'typedef unsigned char boolean;', text)
if 'typedef unsigned char boolean;' not in fixed:
    fixed = fixed.replace('#define HAVE_BOOLEAN', 'typedef unsigned char boolean;\n#define HAVE_BOOLEAN', 1)
open(path, 'w').write(fixed)
PY

cross_build "$png_src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT=/usr/x86_64-w64-mingw32 -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a

# The Debian source package keeps the library one level down. Its security
# patches test "XML_DTD == 1", which the autotools build defines and the CMake
# template leaves empty.
expat_src="$work/expat/expat"
sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$expat_src/expat_config.h.cmake"
cross_build "$expat_src" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
    -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF

for lib in libpng16.a libjpeg.a libexpat.a; do
    [ -f "$prefix/lib/$lib" ] || { log "missing $prefix/lib/$lib"; exit 1; }
done
printf '%s\n' $versions "gcc=$compiler" >"$prefix/complete"
rm -rf "$work" "$downloads"
log "done"
echo "$prefix"
