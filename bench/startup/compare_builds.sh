#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two builds of the program started one after the other, interleaved in one run under one
# Xvfb, for a change's before and after: on a machine whose speed drifts between minutes,
# only starts that met the same moment compare. Both start as a later start (the 22 lists
# present) and as a first start (an empty kei2/), each round in a new order. Prints the
# medians and minimums of the time to the window mapped and first drawn, the processor time
# of all threads until mapped, peak memory, and the page faults until mapped.
# Usage: bench/startup/compare_builds.sh BEFORE/poratta AFTER/poratta [runs]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -ge 2 ] || { echo "usage: $0 BEFORE_PROGRAM_DIR AFTER_PROGRAM_DIR [runs]" >&2; exit 2; }
before_dir=$(cd "$1" && pwd)
after_dir=$(cd "$2" && pwd)
runs=${3:-15}
launcher="$root/build/bench/startup/launch-until-mapped"
[ -x "$launcher" ] || { echo "build the launch-until-mapped target first" >&2; exit 1; }
source "$root/scripts/program-under-xvfb.sh"
source "$root/bench/startup/statistics.sh"
start_xvfb

declare -A later_folder
for build in before after; do
    program_dir=$before_dir
    [ "$build" = after ] && program_dir=$after_dir
    later_folder[$build]=$(copy_program_folder)
    (cd "${later_folder[$build]}" && "$launcher" ./poratta-keisan >/dev/null 2>&1)
done

cases=("before later" "after later" "before first" "after first")
declare -A times drawn cpus peaks faults
for run in $(seq 1 "$runs"); do
    for step in 0 1 2 3; do
        read -r build kind <<<"${cases[$(( (step + run) % 4 ))]}"
        folder=${later_folder[$build]}
        if [ "$kind" = first ]; then
            program_dir=$before_dir
            [ "$build" = after ] && program_dir=$after_dir
            folder=$(copy_program_folder)
        fi
        read -r ms peak_kb cpu_ms drawn_ms fault_count < <(cd "$folder" && "$launcher" ./poratta-keisan 2>/dev/null)
        key="$build $kind"
        times[$key]+="$ms "
        drawn[$key]+="$drawn_ms "
        cpus[$key]+="$cpu_ms "
        peaks[$key]+="$peak_kb "
        faults[$key]+="$fault_count "
    done
done

printf '%-14s %12s %8s %12s %8s %13s %14s %14s\n' "$runs rounds" "mapped (med)" "(min)" \
    "drawn (med)" "(min)" "cpu ms (med)" "peak MB (med)" "faults (med)"
for key in "before later" "after later" "before first" "after first"; do
    printf '%-14s %12s %8s %12s %8s %13s %14.1f %14s\n' "$key" \
        "$(median <<<"${times[$key]}")" "$(minimum <<<"${times[$key]}")" \
        "$(median <<<"${drawn[$key]}")" "$(minimum <<<"${drawn[$key]}")" \
        "$(median <<<"${cpus[$key]}")" "$(echo "$(median <<<"${peaks[$key]}") / 1024" | bc -l)" \
        "$(median <<<"${faults[$key]}")"
done
