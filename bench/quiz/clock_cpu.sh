#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How much CPU the program uses while a test runs untouched: starts the real program under Xvfb
# in a copy of its folder, opens a test of pattern 0 from the menu, presses the start button and
# samples /proc over the given time. Prints process CPU seconds per wall second, and the main
# thread's CPU time and wake-ups (context switches) per second.
#
# usage: bench/quiz/clock_cpu.sh [program folder] [seconds]
#   program folder: the built build/poratta (default), holding poratta-keisan, pas2t/, se2t/
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
program_dir=$(cd "${1:-$root/build/poratta}" && pwd)
seconds=${2:-30}

source "$root/scripts/program-under-xvfb.sh"
command -v import >/dev/null || fail "needs ImageMagick's import to see the clock run (apt-get install imagemagick)"
start_xvfb
start_program "$(copy_program_folder)"

# The menu is never scaled: pattern button 0 lies at 5400, 360 twips, 612 x 492.
menu=$(wait_for_window "メニュー")
xdotool mousemove --window "$menu" 380 40 click 1

# The menu chose the 1024x768 layout: the start button lies at 1.25 x (6240, 7920) twips,
# 1572 x 615, so its centre is at (585, 686) pixels.
test_window=$(wait_for_window "計算テスト")
sleep 0.5
xdotool mousemove --window "$test_window" 585 686 click 1
xdotool mousemove 1023 767  # the pointer out of the way, as a pupil who waits

# The time display (1.25 x (3720, 8280) twips, 1455 x 375) must change: the test is running.
shot() { import -window "$test_window" -crop "121x32+310+690" -depth 8 rgb:- | md5sum; }
first=$(shot)
sleep 1.2
[ "$(shot)" != "$first" ] || fail "the clock does not run: no test started"

ticks_per_second=$(getconf CLK_TCK)
# The whole process (every thread, in clock ticks), and the main thread, which runs the clock,
# to the nanosecond with its own wake-ups.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
main_ns() { awk '{ print $1 }' "/proc/$app_pid/task/$app_pid/schedstat"; }
main_switches() {
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n }' \
        "/proc/$app_pid/task/$app_pid/status"
}
now_ns() { date +%s%N; }

cpu_before=$(cpu_ticks)
main_before=$(main_ns)
switches_before=$(main_switches)
start_ns=$(now_ns)
sleep "$seconds"
cpu_after=$(cpu_ticks)
main_after=$(main_ns)
switches_after=$(main_switches)
end_ns=$(now_ns)

kill -0 "$app_pid" 2>/dev/null || fail "the program stopped while measuring"
awk -v cpu=$((cpu_after - cpu_before)) -v hz="$ticks_per_second" \
    -v main=$((main_after - main_before)) -v ns=$((end_ns - start_ns)) \
    -v sw=$((switches_after - switches_before)) 'BEGIN {
    wall = ns / 1e9
    printf "wall %.1f s\n", wall
    printf "process CPU %.2f s: %.3f%% of one core (resolution %.2f s)\n",
           cpu / hz, 100 * cpu / hz / wall, 1 / hz
    printf "main thread CPU %.4f s: %.3f%% of one core, %.1f wake-ups per second\n",
           main / 1e9, 100 * main / 1e9 / wall, sw / wall
}'
