#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time from process start to the menu on screen, and peak memory, of the
# real program under Xvfb: the median of several runs, each in a fresh copy
# of the program folder with an empty kei2/ (so start-up also writes the 22
# lists). Usage: bench/startup/measure_startup.sh [build/poratta] [runs]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
program_dir=$(cd "${1:-$root/build/poratta}" && pwd)
runs=${2:-9}
launcher="$root/build/bench/startup/launch-until-mapped"
[ -x "$launcher" ] || { echo "build the launch-until-mapped target first" >&2; exit 1; }
source "$root/scripts/program-under-xvfb.sh"
source "$root/bench/startup/statistics.sh"
start_xvfb

times=()
peaks=()
for run in $(seq 1 "$runs"); do
    folder=$(copy_program_folder)
    read -r ms peak_kb _ < <(cd "$folder" && "$launcher" ./poratta-keisan 2>/dev/null)
    times+=("$ms")
    peaks+=("$peak_kb")
    echo "run $run: $ms ms to the menu, peak $peak_kb kB"
done

echo "median: $(median <<<"${times[*]}") ms to the menu, peak memory $(( $(median <<<"${peaks[*]}") / 1024 )) MB"
