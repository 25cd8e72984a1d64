#!/usr/bin/env bash
# Time from process start to the menu on screen, and peak memory, of the
# real program under Xvfb: the median of several runs, each in a fresh copy
# of the program folder with an empty kei2/ (so start-up also writes the 22
# lists). Usage: bench/startup/measure_startup.sh [build/poratta] [runs]
set -euo pipefail

program_dir=$(cd "${1:-build/poratta}" && pwd)
runs=${2:-9}
work=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display_number <&"$display_fd"
export DISPLAY=":$display_number"
unset QT_QPA_PLATFORM

now_us() { echo $(( $(date +%s%N) / 1000 )); }

times=()
peaks=()
for run in $(seq 1 "$runs"); do
    folder="$work/run$run"
    mkdir -p "$folder/kei2"
    cp "$program_dir/poratta-keisan" "$folder/"
    cp -r "$program_dir/pas2t" "$program_dir/se2t" "$folder/" 2>/dev/null || true
    start=$(now_us)
    (cd "$folder" && exec ./poratta-keisan) >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "メニュー" >/dev/null 2>&1; do :; done
    shown=$(now_us)
    sleep 1  # let it settle, then read the high-water mark of its memory
    peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    times+=($(( (shown - start) / 1000 )))
    peaks+=("$peak_kb")
    echo "run $run: ${times[-1]} ms to the menu, peak ${peak_kb} kB"
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "median: $(median "${times[@]}") ms to the menu, peak memory $(( $(median "${peaks[@]}") / 1024 )) MB"
