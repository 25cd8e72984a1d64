#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders one page of a practice sheet to a PNG, e.g. for a note or a review:
#   scripts/render-sheet-page.sh [PATTERN] [PAGE] [OUT.png]
# PATTERN defaults to 2 (addition with a carry), PAGE to 1 (the pupil's sheet; 2 is its answer
# key), OUT to sheet-page.png. The sheet comes from a fixed seed, so the picture is the same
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
"$program" --pattern "$pattern" --sheets 1 --answers --seed 2 -o "$work/sheet.pdf"
pdftoppm -r 100 -png -singlefile -f "$page" -l "$page" "$work/sheet.pdf" "$work/page"
mv "$work/page.png" "$out"
echo "$out"
