#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time from typing ./run on a built tree to the menu on screen, under Xvfb:
# the package check, the build check of the program and its folder, and the
# program's own start-up. The median of several runs; the program is ended
# after each. Usage: bench/startup/measure_run.sh [runs]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-5}
launcher="$root/build/bench/startup/launch-until-mapped"
[ -x "$launcher" ] || { echo "build the launch-until-mapped target first (./test)" >&2; exit 1; }
source "$root/scripts/program-under-xvfb.sh"
source "$root/bench/startup/statistics.sh"
start_xvfb

"$root/scripts/setup.sh" run >/dev/null  # the first build check may have work to do
times=()
for run in $(seq 1 "$runs"); do
    # ./run prints the build check on the same output; the figure is the last line.
    read -r ms _ < <("$launcher" "$root/run" 2>/dev/null | tail -n 1)
    times+=("$ms")
    echo "run $run: $ms ms from ./run to the menu"
done
echo "median: $(median <<<"${times[*]}") ms from ./run to the menu"
