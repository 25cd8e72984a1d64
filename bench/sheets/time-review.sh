#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long poratta-keisan-sheets --review takes on a class year: 100,000 made-up tests of 30
# pupils (about 3,300 each, 1.3 MB a file) in a class folder's records/, read whole, the missed
# facts counted and the sheets written. The whole class and one pupil, 1 and 100 sheets with
# their key; best of five runs each, with the size of the record read.
#   bench/sheets/time-review.sh [TESTS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program="$root/build/poratta/poratta-keisan-sheets"
[ -x "$program" ] || { echo "build the program first: $program is missing" >&2; exit 1; }
tests=${1:-100000}
pupils=30
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/class/records"

# Tests of the times tables (pattern 10) and of adding with a carry (pattern 2), one pupil's
# to a file, the header first, as the pupil program writes them; about one answer in eight is
# wrong or left empty, the 7 and 8 tables most.
awk -v tests="$tests" -v pupils="$pupils" -v folder="$work/class/records" 'BEGIN {
    srand(7)
    header = "\xEF\xBB\xBF日時,ユーザー,なまえ,パターン,時間（分）,点数,まちがい,かかった時間（秒）"
    for (i = 1; i <= 10; i++) header = header ",もんだい" i ",こたえ" i ",はじめのこたえ" i ",せいかい" i
    for (p = 1; p <= pupils; p++) {
        file[p] = sprintf("%s/pupil%02d.csv", folder, p)
        printf "%s\r\n", header > file[p]
    }
    for (t = 0; t < tests; t++) {
        p = t % pupils + 1
        day = int(t / (tests / 200)) % 28 + 1
        pattern = (t % 3 == 0) ? 2 : 10
        line = sprintf("2026-%02d-%02d %02d:%02d:%02d,pupil%02d,,%d,3", int(t / (tests / 10)) % 10 + 1,
                       day, 8 + t % 8, t % 60, (t * 7) % 60, p, pattern)
        cells = ""; misses = 0
        for (i = 1; i <= 10; i++) {
            if (pattern == 10) {
                l = 2 + int(rand() * 8); r = 1 + int(rand() * 9)
                key = l "\xC3\x97" r; answer = l * r
                miss = rand() < ((l == 7 || l == 8) ? 0.3 : 0.08)
            } else {
                u = 2 + int(rand() * 8); l = 10 * (1 + int(rand() * 8)) + u
                r = 11 - u + int(rand() * (u - 1)); key = l "+" r; answer = l + r
                miss = rand() < 0.1
            }
            first = miss ? ((rand() < 0.5) ? "" : answer + 1) : answer
            cells = cells "," key "," answer "," first "," (miss ? 0 : 1)
            misses += miss
        }
        printf "%s,%d,%d,%d%s\r\n", line, 100 - 10 * misses, misses, 60 + t % 120, cells > file[p]
    }
}'
printf 'record: %d tests of %d pupils, %s\n' "$tests" "$pupils" "$(du -sh "$work/class/records" | cut -f1)"

measure() {
    local label=$1
    shift
    local best=
    for _ in 1 2 3 4 5; do
        local start end took
        start=$(date +%s%N)
        "$program" --review --data-dir "$work/class" "$@" -o "$work/out.pdf"
        end=$(date +%s%N)
        took=$(((end - start) / 1000000))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    printf '%-36s %6d ms  %8d bytes\n' "$label" "$best" "$(stat -c %s "$work/out.pdf")"
}

measure "class, 1 sheet" --sheets 1 --seed 1
measure "class, 1 sheet with key" --sheets 1 --answers --seed 1
measure "class, 100 sheets with key" --sheets 100 --answers --seed 1
measure "one pupil, 1 sheet with key" --pupil pupil07 --sheets 1 --answers --seed 1
# For comparison: the same sheet without reading any record.
start=$(date +%s%N)
"$program" --pattern 10 --sheets 1 --answers --seed 1 -o "$work/plain.pdf"
end=$(date +%s%N)
printf '%-36s %6d ms  (one run)\n' "plain sheet with key, no record" $(((end - start) / 1000000))
