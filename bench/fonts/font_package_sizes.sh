#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What each Japanese gothic face considered for the program costs to
# install: the download and the installed size of its Debian package, as
# the package index states them. The program's face is BIZ UDGothic
# (fonts-morisawa-bizud-gothic); the others are the candidates it was
# compared with.
set -euo pipefail

packages=(fonts-morisawa-bizud-gothic fonts-ipaexfont-gothic fonts-ipafont-gothic fonts-noto-cjk)

printf '%-30s %12s %16s\n' package "download MB" "installed MB"
for package in "${packages[@]}"; do
    info=$(apt-cache show --no-all-versions "$package" 2>/dev/null) || {
        printf '%-30s %12s %16s\n' "$package" "?" "?"
        continue
    }
    download=$(awk '/^Size:/ {print $2}' <<<"$info")
    installed=$(awk '/^Installed-Size:/ {print $2}' <<<"$info")
    awk -v p="$package" -v d="$download" -v i="$installed" \
        'BEGIN { printf "%-30s %12.1f %16.1f\n", p, d / 1000000, i / 1024 }'
done
