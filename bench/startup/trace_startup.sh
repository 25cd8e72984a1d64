#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's start-up trace (PORATTA_KEISAN_TRACE) under Xvfb, as a table:
# for a first start (empty kei2/) and a later start (22 lists present), the
# median over several runs of each mark's time since process start, and of
# the step before it; "window mapped" and "window first drawn" are the launcher's own view.
# Given a second build, both are started alternately under the same Xvfb, each round in a new
# order, and the table sets the second build's marks beside the first's: on a machine whose
# speed drifts between minutes, only starts of the same moment compare.
# Usage: bench/startup/trace_startup.sh [build/poratta] [runs] [OTHER_BUILD/poratta]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
builds=("$(cd "${1:-$root/build/poratta}" && pwd)")
runs=${2:-9}
[ $# -ge 3 ] && builds+=("$(cd "$3" && pwd)")
launcher="$root/build/bench/startup/launch-until-mapped"
[ -x "$launcher" ] || { echo "build the launch-until-mapped target first" >&2; exit 1; }
source "$root/scripts/program-under-xvfb.sh"
start_xvfb
export PORATTA_KEISAN_TRACE=1

declare -A later_folder
for build in "${!builds[@]}"; do
    program_dir=${builds[$build]}
    later_folder[$build]=$(copy_program_folder)
    (cd "${later_folder[$build]}" && "$launcher" ./poratta-keisan >/dev/null 2>&1)
done

for run in $(seq 1 "$runs"); do
    for step in "${!builds[@]}"; do
        build=$(( (step + run) % ${#builds[@]} ))
        program_dir=${builds[$build]}
        for kind in first later; do
            folder=${later_folder[$build]}
            [ "$kind" = first ] && folder=$(copy_program_folder)
            log="$work/trace.$build.$kind.$run"
            read -r ms _ _ drawn _ < <(cd "$folder" && "$launcher" ./poratta-keisan 2>"$log")
            echo "trace $ms ms +0 ms  (window mapped)" >>"$log"
            echo "trace $drawn ms +0 ms  (window first drawn)" >>"$log"
        done
    done
done

# Medians of each mark: "AT STEP CPU CPU-STEP FAULTS FAULTS-STEP MARK" per line, in the order of
# the first build's times.
medians() {
    awk '
        /^trace / {
            what = $0
            sub(/^trace( +[-+0-9.]+ ms)+( +cpu( +[-+0-9.]+ ms)+)?( +faults( +[-+0-9]+)+)? +/, "", what)
            if (!(what in seen)) { seen[what] = ++n; order[n] = what }
            at[what] = at[what] " " $2; step[what] = step[what] " " $4
            if ($6 == "cpu") { cpu[what] = cpu[what] " " $7; cpuStep[what] = cpuStep[what] " " $9 }
            if ($11 == "faults") { faults[what] = faults[what] " " $12; faultsStep[what] = faultsStep[what] " " $13 }
        }
        function median(list,   v, k, i, j, t) {
            k = split(list, v, " ")
            if (k == 0) return "-"
            for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
            return v[int((k + 1) / 2)]
        }
        END {
            for (i = 1; i <= n; i++) {
                w = order[i]
                printf "%s\t%s\t%s\t%s\t%s\t%s\t%s\n", median(at[w]), median(step[w]), median(cpu[w]),
                       median(cpuStep[w]), median(faults[w]), median(faultsStep[w]), w
            }
        }' "$@"
}

for kind in first later; do
    echo "$kind start: median of $runs runs; ms since process start and for the step, wall clock;"
    echo "the main thread's processor time; its page faults so far and in the step"
    if [ ${#builds[@]} -eq 1 ]; then
        medians "$work"/trace.0."$kind".* | sort -n |
            awk -F'\t' '{ printf "  %8.1f  %+7.1f   cpu %8s  %8s   faults %6s %6s  %s\n", $1, $2, $3, $4,
                           $5, $6, $7 }'
    else
        echo "  (left: ${builds[0]}; right: ${builds[1]})"
        join -t $'\t' -a 1 -a 2 -e - -1 7 -2 7 -o 0,1.1,1.2,1.3,1.6,2.1,2.2,2.3,2.6 \
            <(medians "$work"/trace.0."$kind".* | sort -t $'\t' -k7,7) \
            <(medians "$work"/trace.1."$kind".* | sort -t $'\t' -k7,7) |
            sort -t $'\t' -k2,2n |
            awk -F'\t' '
                function ms(x) { return x == "-" ? x : sprintf("%.1f", x) }
                function step(x) { return x == "-" ? x : sprintf("%+.1f", x) }
                { printf "  %8s %7s  cpu %8s  faults %5s  |  %8s %7s  cpu %8s  faults %5s  %s\n",
                         ms($2), step($3), ms($4), $5, ms($6), step($7), ms($8), $9, $1 }'
    fi
done
