#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's start-up trace (PORATTA_KEISAN_TRACE) under Xvfb, as a table:
# for a first start (empty kei2/) and a later start (22 lists present), the
# median over several runs of each mark's time since process start, and of
# the step before it; "window mapped" and "window first drawn" are the launcher's own view.
# Usage: bench/startup/trace_startup.sh [build/poratta] [runs]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
program_dir=$(cd "${1:-$root/build/poratta}" && pwd)
runs=${2:-9}
launcher="$root/build/bench/startup/launch-until-mapped"
[ -x "$launcher" ] || { echo "build the launch-until-mapped target first" >&2; exit 1; }
source "$root/scripts/program-under-xvfb.sh"
start_xvfb
export PORATTA_KEISAN_TRACE=1

later_folder=$(copy_program_folder)
(cd "$later_folder" && "$launcher" ./poratta-keisan >/dev/null 2>&1)

for run in $(seq 1 "$runs"); do
    for kind in first later; do
        folder=$later_folder
        [ "$kind" = first ] && folder=$(copy_program_folder)
        log="$work/trace.$kind.$run"
        read -r ms _ _ drawn < <(cd "$folder" && "$launcher" ./poratta-keisan 2>"$log")
        echo "trace $ms ms +0 ms  (window mapped)" >>"$log"
        echo "trace $drawn ms +0 ms  (window first drawn)" >>"$log"
    done
done

for kind in first later; do
    echo "$kind start: median of $runs runs; ms since process start and for the step, wall clock"
    echo "and the main thread's processor time"
    cat "$work"/trace."$kind".* | awk '
        /^trace / {
            what = $0; sub(/^trace( +[-+0-9.]+ ms)+( +cpu( +[-+0-9.]+ ms)+)? +/, "", what)
            if (!(what in seen)) { seen[what] = ++n; order[n] = what }
            at[what] = at[what] " " $2; step[what] = step[what] " " $4
            if ($6 == "cpu") { cpu[what] = cpu[what] " " $7; cpuStep[what] = cpuStep[what] " " $9 }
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
                printf "  %8.1f  %+7.1f   cpu %8s  %8s  %s\n", median(at[w]), median(step[w]), median(cpu[w]), median(cpuStep[w]), w
            }
        }' | sort -n
done
