#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need. Does nothing when they are
# all present, so it is safe to run before every build.
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config git
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-mixer-dev libvorbis-dev libstb-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev nlohmann-json3-dev zlib1g-dev
    libgl-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
    librsvg2-bin xvfb
    strace
    openjdk-17-jdk-headless
    clang libclang-rt-14-dev clang-format
    fonts-open-sans fonts-leckerli-one fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
