#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long poratta-keisan-sheets takes to write a PDF, and how big the PDF is: one sheet, and
# the largest request (100 sheets with their key, 200 pages). Best of five runs each.
#   bench/sheets/time-sheets.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program="$root/build/poratta/poratta-keisan-sheets"
[ -x "$program" ] || { echo "build the program first: $program is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {
    local label=$1
    shift
    local best=
    for _ in 1 2 3 4 5; do
        local start end took
        start=$(date +%s%N)
        "$program" "$@" -o "$work/out.pdf"
        end=$(date +%s%N)
        took=$(((end - start) / 1000000))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    printf '%-32s %6d ms  %8d bytes\n' "$label" "$best" "$(stat -c %s "$work/out.pdf")"
}

measure "1 sheet" --pattern 2 --sheets 1 --seed 1
measure "1 sheet with key" --pattern 2 --sheets 1 --answers --seed 1
measure "100 sheets with key (pattern 6)" --pattern 6 --sheets 100 --answers --seed 1
measure "100 sheets with key (pattern 110)" --pattern 110 --sheets 100 --answers --seed 1
