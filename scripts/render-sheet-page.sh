#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders one page of a practice sheet to a PNG, e.g. for a note or a review:
#   scripts/render-sheet-page.sh [PATTERN] [PAGE] [OUT.png] [OPTIONS...]
# PATTERN defaults to 2 (addition with a carry), PAGE to 1 (the pupil's sheet; 2 is its answer
# key), OUT to sheet-page.png. OPTIONS go to the program after the others and may ask for
# another sheet instead of the pattern, e.g. "--tables 7,8 --per-page 10" (PATTERN is then
# ignored). The sheet comes from a fixed seed, so the picture is the same
# every time. Needs the built program (./run or ./test) and poppler-utils.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pattern=${1:-2}
page=${2:-1}
out=${3:-sheet-page.png}
program="$root/build/poratta/poratta-keisan-sheets"
[ -x "$program" ] || { echo "build the program first: $program is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shift $(($# < 3 ? $# : 3))
what=(--pattern "$pattern" --sheets 1 --seed 2)
for option in "$@"; do
    case $option in
        --tables | --divisors | --kinds) what=(--sheets 1 --seed 2) ;;
        --code) what=() ;;  # the code holds the sheet and its seed
    esac
done
"$program" "${what[@]}" --answers "$@" -o "$work/sheet.pdf"
pdftoppm -r 100 -png -singlefile -f "$page" -l "$page" "$work/sheet.pdf" "$work/page"
mv "$work/page.png" "$out"
echo "$out"
