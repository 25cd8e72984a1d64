#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's start-up next to a bare Qt Widgets window, interleaved in one
# run under one Xvfb so that both meet the same load: the time from process
# start to the first window mapped, to its first drawing (what the pupil
# sees), peak memory (VmHWM a second later) and the page faults taken until
# the window was mapped (a count that, unlike the times, hardly varies).
# "first" starts in a fresh copy of the program folder with an empty kei2/
# (start-up writes the 22 lists); "later" starts with the 22 lists present.
# "bare" is an empty window, "bare+text" the same with one line of Japanese.
# Each round runs the four in a different order.
# Usage: bench/startup/compare_startup.sh [build/poratta] [runs]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
program_dir=$(cd "${1:-$root/build/poratta}" && pwd)
runs=${2:-9}
bench_dir="$root/build/bench/startup"
launcher="$bench_dir/launch-until-mapped"
bare="$bench_dir/bare-window"
for tool in "$launcher" "$bare"; do
    [ -x "$tool" ] || { echo "build the launch-until-mapped and bare-window targets first" >&2; exit 1; }
done
source "$root/scripts/program-under-xvfb.sh"
source "$root/bench/startup/statistics.sh"
start_xvfb

# One folder keeps its 22 lists for every later start.
later_folder=$(copy_program_folder)
(cd "$later_folder" && "$launcher" ./poratta-keisan >/dev/null 2>&1)
[ "$(ls "$later_folder/kei2" | wc -l)" -ge 22 ] || fail "the first start did not write the lists"

kinds=(first later bare bare+text)
declare -A times drawn peaks cpus faults
launch() {
    case $1 in
        first) local folder; folder=$(copy_program_folder)
               (cd "$folder" && "$launcher" ./poratta-keisan 2>/dev/null) ;;
        later) (cd "$later_folder" && "$launcher" ./poratta-keisan 2>/dev/null) ;;
        bare) "$launcher" "$bare" 2>/dev/null ;;
        bare+text) "$launcher" "$bare" text 2>/dev/null ;;
    esac
}
for run in $(seq 1 "$runs"); do
    line="run $run:"
    for step in 0 1 2 3; do
        kind=${kinds[$(( (step + run) % 4 ))]}
        read -r ms peak_kb cpu_ms drawn_ms fault_count < <(launch "$kind")
        times[$kind]+="$ms "
        drawn[$kind]+="$drawn_ms "
        peaks[$kind]+="$peak_kb "
        cpus[$kind]+="$cpu_ms "
        faults[$kind]+="$fault_count "
        line+=" $kind $ms/$drawn_ms ms"
    done
    echo "$line"
done

printf '\n%-10s %12s %10s %12s %10s %14s %14s %14s\n' start "mapped (med)" "(min)" "drawn (med)" "(min)" \
    "cpu ms (med)" "peak MB (med)" "faults (med)"
for kind in "${kinds[@]}"; do
    printf '%-10s %12s %10s %12s %10s %14s %14.1f %14s\n' "$kind" "$(median <<<"${times[$kind]}")" \
        "$(minimum <<<"${times[$kind]}")" "$(median <<<"${drawn[$kind]}")" \
        "$(minimum <<<"${drawn[$kind]}")" "$(median <<<"${cpus[$kind]}")" \
        "$(awk -v kb="$(median <<<"${peaks[$kind]}")" 'BEGIN {print kb / 1024}')" \
        "$(median <<<"${faults[$kind]}")"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
for base in bare bare+text; do
    echo
    for kind in first later; do
        echo "$kind / $base: mapped median $(ratio "$(median <<<"${times[$kind]}")" "$(median <<<"${times[$base]}")")x," \
             "min $(ratio "$(minimum <<<"${times[$kind]}")" "$(minimum <<<"${times[$base]}")")x;" \
             "drawn median $(ratio "$(median <<<"${drawn[$kind]}")" "$(median <<<"${drawn[$base]}")")x," \
             "min $(ratio "$(minimum <<<"${drawn[$kind]}")" "$(minimum <<<"${drawn[$base]}")")x;" \
             "processor time $(ratio "$(median <<<"${cpus[$kind]}")" "$(median <<<"${cpus[$base]}")")x," \
             "peak memory $(ratio "$(median <<<"${peaks[$kind]}")" "$(median <<<"${peaks[$base]}")")x"
    done
done
