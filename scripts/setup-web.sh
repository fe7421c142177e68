#!/usr/bin/env bash
# Builds the libraries the game needs for the browser from Debian's own sources, with Debian's
# emscripten, into build/web-sysroot (the `web` preset finds them there and only there).
# Nothing is downloaded but Debian packages: emscripten's "ports" would fetch their sources from
# the internet at build time, so none is used. Each library is built once (a stamp per library
# records the version); running the script again does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# The page packs its sounds with oggenc and cuts its fonts with pyftsubset.
tools=(emscripten dpkg-dev cmake ninja-build make pkg-config nodejs python3 vorbis-tools fonttools)
sources=(zlib libpng1.6 libjpeg-turbo freetype libsdl2 libsdl2-mixer nlohmann-json3 libstb)

# Refuses in one line when a package cannot be had.
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
missing=()
for p in "${tools[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup-web: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    if ! "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
        >/tmp/setup-web-apt.log 2>&1; then
        echo "setup-web: cannot install ${missing[*]} (see /tmp/setup-web-apt.log)" >&2
        exit 1
    fi
fi

web=$root/build/web-deps
sysroot=$root/build/web-sysroot
mkdir -p "$web/src" "$web/build" "$sysroot"

# apt-get source needs deb-src lines: the same mirrors and suites as the machine's Debian deb
# lines, in a file of our own (the machine's lists are left as they are).
add_source_lines() {
    local list=/etc/apt/sources.list.d/morvek-deb-src.sources
    [ -f "$list" ] && return 0
    local tmp
    tmp=$(mktemp)
    # deb822 files: every stanza of Debian's archive (its key, or a /debian… URI) whose types
    # are deb, copied as deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/(^|\n)Types:[^\n]*deb-src/ &&
             (/debian-archive-keyring/ || /URIs:[^\n]*\/debian(-security)?([ \n\/]|$)/) {
                 n = split($0, lines, "\n"); out = ""
                 for (i = 1; i <= n; i++) {
                     if (lines[i] ~ /^#/) continue
                     if (lines[i] ~ /^Types:/) lines[i] = "Types: deb-src"
                     out = out lines[i] "\n"
                 }
                 printf "%s\n", out
             }' "$f" >>"$tmp"
    done
    # One-line files: "deb [opts] URI suite components" of Debian's archive, as deb-src.
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        grep -E '^deb [^#]*/debian(-security)?/? ' "$f" | sed 's/^deb /deb-src /' >>"$tmp.list" || true
    done
    if [ ! -s "$tmp" ] && [ ! -s "$tmp.list" ]; then
        rm -f "$tmp" "$tmp.list"
        echo "setup-web: no Debian archive in /etc/apt/sources.list* to take deb-src lines from" >&2
        exit 1
    fi
    [ -s "$tmp" ] && "${sudo_cmd[@]}" install -m 644 "$tmp" "$list"
    [ -s "$tmp.list" ] && "${sudo_cmd[@]}" install -m 644 "$tmp.list" /etc/apt/sources.list.d/morvek-deb-src.list
    rm -f "$tmp" "$tmp.list"
    "${sudo_cmd[@]}" apt-get update -qq
}

# The unpacked source folder of a Debian source package, fetched when missing. Its version is
# the one apt would install, so the web build follows the machine's own libraries.
fetch_source() {
    local pkg=$1
    local dir
    dir=$(find "$web/src" -mindepth 1 -maxdepth 1 -type d -name "$pkg-[0-9]*" -print -quit)
    if [ -z "$dir" ]; then
        add_source_lines
        (cd "$web/src" && apt-get source -qq --download-only "$pkg" >/dev/null 2>&1 &&
            dpkg-source -x --no-check "$pkg"_*.dsc >/dev/null) || {
            echo "setup-web: cannot fetch the Debian source of $pkg" >&2
            exit 1
        }
        dir=$(find "$web/src" -mindepth 1 -maxdepth 1 -type d -name "$pkg-[0-9]*" -print -quit)
    fi
    echo "$dir"
}

# The toolchain fixes shared with the game's own web build live in cmake/WebToolchain.cmake.
# Two more belong to the environment:
# - emcc's optimising link runs JavaScript tools that need Debian's node modules (acorn, terser):
#   without NODE_PATH every -O2 link fails.
# - the compiler cache is Debian's frozen one: nothing here builds into it.
export NODE_PATH=/usr/share/nodejs
export MORVEK_WEB_SYSROOT=$sysroot
export PKG_CONFIG_LIBDIR=$sysroot/lib/pkgconfig:$sysroot/share/pkgconfig
export PKG_CONFIG_PATH=
jobs=${MORVEK_JOBS:-4}
[ "$jobs" -gt 4 ] && jobs=4  # emscripten builds are heavy: at most 4 at once

web_cmake() {
    local name=$1 src=$2
    shift 2
    rm -rf "$web/build/$name"
    cmake -S "$src" -B "$web/build/$name" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/WebToolchain.cmake" \
        -DMORVEK_WEB_SYSROOT="$sysroot" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$sysroot" \
        -DBUILD_SHARED_LIBS=OFF \
        "$@" >"$web/build/$name.log" 2>&1 &&
        cmake --build "$web/build/$name" -j "$jobs" >>"$web/build/$name.log" 2>&1 &&
        cmake --install "$web/build/$name" >>"$web/build/$name.log" 2>&1 || {
        echo "setup-web: building $name failed (see $web/build/$name.log)" >&2
        exit 1
    }
}

# Builds one library unless its stamp names the same source version.
build() {
    local pkg=$1
    local dir version stamp
    dir=$(fetch_source "$pkg")
    version=$(basename "$dir")
    stamp=$sysroot/.built-$pkg
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
        return 0
    fi
    echo "setup-web: building $version for the browser"
    "build_$(echo "$pkg" | tr -- '-.' '__')" "$dir"
    echo "$version" >"$stamp"
}

# zlib's CMake project fails on Debian's tarball; its own configure script works.
build_zlib() {
    local b=$web/build/zlib
    rm -rf "$b" && cp -a "$1" "$b"
    (cd "$b" && CHOST=wasm32 emconfigure ./configure --static --prefix="$sysroot" &&
        emmake make -j "$jobs" libz.a && emmake make install) >"$b.log" 2>&1 || {
        echo "setup-web: building zlib failed (see $b.log)" >&2
        exit 1
    }
}

build_libpng1_6() {
    web_cmake libpng "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON \
        -DZLIB_INCLUDE_DIR="$sysroot/include" -DZLIB_LIBRARY="$sysroot/lib/libz.a"
}

build_libjpeg_turbo() {
    web_cmake libjpeg-turbo "$1" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
        -DWITH_TURBOJPEG=OFF -DCMAKE_INSTALL_LIBDIR="$sysroot/lib"
}

# FreeType needs nothing but zlib for the game's fonts.
build_freetype() {
    web_cmake freetype "$1" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
        -DZLIB_INCLUDE_DIR="$sysroot/include" -DZLIB_LIBRARY="$sysroot/lib/libz.a" \
        -DCMAKE_INSTALL_LIBDIR=lib
}

# SDL's own CMake knows the browser: video and input on a canvas, audio through Web Audio, GLES2
# on WebGL.
build_libsdl2() {
    web_cmake sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
        -DCMAKE_INSTALL_LIBDIR=lib
}

# Ogg Vorbis through the decoder SDL_mixer carries inside (stb_vorbis), WAV natively; no other
# codec is used. Its static build writes no pkg-config file: one is written here.
build_libsdl2_mixer() {
    web_cmake sdl2-mixer "$1" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2_DIR="$sysroot/lib/cmake/SDL2" -DCMAKE_INSTALL_LIBDIR=lib
    local version
    version=$(basename "$1" | sed 's/^libsdl2-mixer-//; s/+.*//')
    mkdir -p "$sysroot/lib/pkgconfig"
    cat >"$sysroot/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$sysroot
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: mixer library for Simple DirectMedia Layer
Version: $version
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC
}

build_nlohmann_json3() {
    web_cmake nlohmann-json "$1" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

# Header-only: the image writer the screenshots use.
build_libstb() {
    mkdir -p "$sysroot/include/stb"
    cp "$1"/stb_image_write.h "$1"/stb_image.h "$sysroot/include/stb/"
}

for pkg in "${sources[@]}"; do
    build "$pkg"
done
echo "setup-web: libraries for the browser are in ${sysroot#"$root"/}"
