#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up of ./run and ./test: install the Debian packages that are
# missing, then configure and build into build/. The build lays out the
# program folder build/poratta/ and keeps the ranking files already in it.
#
# usage: scripts/setup.sh run   the packages of packages-run.txt; builds only
#                               the program and its folder
#        scripts/setup.sh test  also those of packages-test.txt; builds everything
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$root/build"
purpose=${1:-test}

# The package names of the lists, without comments.
read_list() { sed -e 's/#.*//' "$root/scripts/packages-$1.txt" | tr -s ' \t' '\n' | sed '/^$/d'; }

packages=()
case "$purpose" in
    run) mapfile -t packages < <(read_list run) ;;
    test) mapfile -t packages < <(read_list run; read_list test) ;;
    *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

# One dpkg-query for all of them: a built tree starts quickly.
missing_packages() {
    local installed
    installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null |
                awk '$2 == "installed" { print $1 }' || true)
    local p
    for p in "${packages[@]}"; do
        grep -qxF "$p" <<<"$installed" || printf '%s\n' "$p"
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
if [ "$purpose" = run ]; then
    # Configured once; a tree that ./test configured keeps its tests. Later
    # builds reconfigure by themselves when a CMakeLists.txt changes.
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
    fi
    # Checking a built tree costs make seconds; when no file of the sources
    # changed since the last build that ./run made, the program is up to date.
    stamp="$build_dir/.run-built"
    if [ -f "$stamp" ] && [ -x "$build_dir/poratta/poratta-keisan" ] &&
       [ -z "$(find "$root" \( -path "$root/.git" -o -path "$root/build" -o -path "$root/build-*" \) \
                 -prune -o -newer "$stamp" -print -quit)" ]; then
        exit 0
    fi
    touch "$stamp.new"  # before the build: a file changed while it runs is seen next time
    cmake --build "$build_dir" -j"$(nproc)" --target poratta-keisan
    mv "$stamp.new" "$stamp"
else
    cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
    cmake --build "$build_dir" -j"$(nproc)"
fi
