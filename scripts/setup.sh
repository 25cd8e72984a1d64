#!/usr/bin/env bash
# Shared set-up of ./run and ./test: install the Debian packages that are
# missing, then configure and build into build/. The build lays out the
# program folder build/poratta/ and keeps the ranking files already in it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$root/build"

packages=(
    cmake g++ make pkg-config
    qt6-base-dev libgl-dev
    fonts-ipafont-gothic fontconfig
    libgif-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils libx11-dev
    clang libclang-rt-14-dev
)

missing_packages() {
    local p
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            printf '%s\n' "$p"
        fi
    done
}

install_missing() {
    local missing
    mapfile -t missing < <(missing_packages)
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

install_missing
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
