#!/usr/bin/env bash
# Installs the aarch64 cross compiler and qemu-user (apt-get, when missing), then unpacks Debian's
# arm64 libraries, headers and JDK that the game and its tests need into a private root:
#     scripts/arm64-sysroot.sh [FOLDER]      (default build/arm64-sysroot; the root is FOLDER/root)
# The arm64 packages are fetched with an apt state of their own inside FOLDER and unpacked with
# dpkg -x: nothing is installed onto this machine (installing :arm64 packages would replace its own
# x86-64 libraries). Does nothing when the root already holds this package list.
set -euo pipefail
cd "$(dirname "$0")/.."

folder=$(realpath -m "${1:-build/arm64-sysroot}")

host_packages=(g++-aarch64-linux-gnu qemu-user)
# The target's packages: what the engine, the game, the host and the tests link and load.
target_packages=(
    libsdl2-dev libsdl2-mixer-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev zlib1g-dev
    libgl-dev libgles-dev libegl-dev libgl1-mesa-dri nlohmann-json3-dev libstb-dev
    libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
missing=()
for p in "${host_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "arm64-sysroot: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

root="$folder/root"
stamp="$root/.morvek-packages"
wanted="${target_packages[*]}"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    exit 0
fi

# An apt of its own: arm64 only, the machine's package sources, an empty list of installed
# packages (so the download is the whole dependency closure), lists and cache inside $folder.
apt_dir="$folder/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/preferences.d"
: >"$apt_dir/status"
cat >"$apt_dir/apt.conf" <<CONF
APT::Architecture "arm64";
APT::Architectures { "arm64"; };
APT::Install-Recommends "false";
Dir::State "$apt_dir";
Dir::State::Lists "$apt_dir/lists";
Dir::State::status "$apt_dir/status";
Dir::Cache "$apt_dir/cache";
Dir::Etc::Preferences "/dev/null";
Dir::Etc::PreferencesParts "$apt_dir/preferences.d";
CONF
export APT_CONFIG="$apt_dir/apt.conf"
echo "arm64-sysroot: fetching the arm64 packages into $folder"
apt-get update -qq
apt-get install --download-only -y -qq "${target_packages[@]}" >/dev/null

rm -rf "$root"
mkdir -p "$root"
for deb in "$apt_dir"/cache/archives/*.deb; do
    dpkg -x "$deb" "$root"
done
# Absolute links (libz.so -> /lib/aarch64-linux-gnu/...) would point into this machine's own
# folders: make them relative, inside the root.
find "$root" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$root$target")" "$link"
done
echo "$wanted" >"$stamp"
echo "arm64-sysroot: $(find "$apt_dir/cache/archives" -name '*.deb' | wc -l) packages unpacked into $root"
