#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program in a real X window (Xvfb) in a fresh copy of its
# folder with an empty kei2/, checks the menu, its icon and the 22 empty lists, and
# ends it with "おわり".
set -euo pipefail

program=$1        # the built executable
program_dir=$2    # the built program folder (pas2t/, se2t/)

source "$(dirname "$0")/../../scripts/program-under-xvfb.sh"
start_xvfb
folder=$(copy_program_folder)

caption='ポラッタ計算　小学２年生　　　メニュー'
start_program "$folder"
window=$(wait_for_window "メニュー")
[ "$(xdotool getwindowname "$window")" = "$caption" ] || fail "caption: $(xdotool getwindowname "$window")"

wait_for_empty_lists "$folder/kei2"

# The window carries the program's icon, in the sizes task bars use; it is drawn once the menu
# is on screen.
all_sizes="Icon (16 x 16) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) "
for _ in $(seq 1 100); do
    icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
    [ "$icons" = "$all_sizes" ] && break
    sleep 0.05
done
[ "$icons" = "$all_sizes" ] || fail "the window's icons: ${icons:-none}"

# Every Qt object lives on the program's main thread; Qt says so on stderr when one does not
# (the first thread to make a Qt object becomes Qt's main thread, whatever main() is).
if grep -E 'main\(\) thread|outside the (GUI|main) thread|not safe' "$work/app.log"; then
    fail "Qt objects on another thread than the main one"
fi

# "おわり" lies at 9960, 5880 twips, 1572 x 732: its centre in pixels.
xdotool mousemove --window "$window" 716 416 click 1
for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$app_pid" 2>/dev/null; then fail "the program did not end on おわり"; fi
status=0
wait "$app_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/app.log")"
app_pid=""
