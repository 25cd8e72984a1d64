#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the program into a temporary prefix and starts the installed
# program as a desktop launcher would: from an unrelated current directory,
# with a fresh HOME. The menu shows, the 22 empty lists appear in the user's
# data folder, a pupil's result is saved there and survives a restart. Also
# the command line (help, version, mistakes, no display) and a missing file; the teacher's
# program finds the same folder.
set -euo pipefail

build_dir=$1

source "$(dirname "$0")/../../scripts/program-under-xvfb.sh"

prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" || fail "install: $(cat "$work/install.log")"
program="$prefix/bin/poratta-keisan"
[ -x "$program" ] || fail "no installed program"
# A help text the result screen reads, gone: named once on stderr, nothing else changes.
missing_help="$prefix/share/poratta-keisan/se2t/he2t3.txt"
rm "$missing_help"

export HOME="$work/home"
mkdir -p "$HOME"
unset XDG_DATA_HOME XDG_CONFIG_HOME PORATTA_KEISAN_DATA_DIR
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
cd "$elsewhere"

# The command line, answered without a display.
(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
 "$program" --help >"$work/out" 2>&1 || fail "--help failed"
 grep -q '^Usage: poratta-keisan' "$work/out" || fail "--help: $(cat "$work/out")"
 "$program" --version >"$work/out" 2>&1 || fail "--version failed"
 grep -q '^poratta-keisan (ポラッタ計算) [0-9]' "$work/out" || fail "--version: $(cat "$work/out")"
 status=0; "$program" --colour >"$work/out" 2>"$work/err" || status=$?
 [ "$status" -eq 2 ] || fail "an unknown argument ended with $status, not 2"
 [ ! -s "$work/out" ] && grep -q '^Usage:' "$work/err" || fail "an unknown argument: usage not on stderr"
 # No display, or one named but not there: each program says so in one line of its own, under
 # its own name, and ends with 1.
 while IFS='|' read -r name display language expected; do
     status=0
     env ${display:+DISPLAY=$display} LC_ALL="$language" "$prefix/bin/$name" >"$work/out" 2>"$work/err" ||
         status=$?
     [ "$status" -eq 1 ] || fail "$name, display '$display': ended with $status, not 1"
     [ "$(cat "$work/err")" = "$expected" ] || fail "$name, display '$display': $(cat "$work/err")"
 done <<'CASES'
poratta-keisan||C.UTF-8|poratta-keisan: no display to show the window on (DISPLAY is not set)
poratta-keisan|:97|C.UTF-8|poratta-keisan: no display to show the window on (cannot connect to the X display :97)
poratta-keisan-teacher||C.UTF-8|poratta-keisan-teacher: no display to show the window on (DISPLAY is not set)
poratta-keisan-teacher|:97|C.UTF-8|poratta-keisan-teacher: no display to show the window on (cannot connect to the X display :97)
poratta-keisan-sheets||C.UTF-8|poratta-keisan-sheets: no display to show the window on (DISPLAY is not set)
poratta-keisan-sheets||ja_JP.UTF-8|poratta-keisan-sheets: ウィンドウを出す画面がありません（DISPLAY is not set）
CASES
 # A class folder whose name is no UTF-8 is refused in one line (status 2, not the missing
 # display's 1: before any window), rather than exchanged for another folder.
 status=0
 PORATTA_KEISAN_DATA_DIR=$'\xff\xfeclass' "$program" >"$work/out" 2>"$work/err" || status=$?
 [ "$status" -eq 2 ] || fail "an undecodable data folder ended with $status, not 2"
 [ "$(wc -l <"$work/err")" -eq 1 ] || fail "an undecodable data folder: $(cat "$work/err")")

# Files in the current folder named like the programs' libraries are never loaded: not by the
# installed programs, nor by the ones the build lays out (what ./run starts).
planted=(libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 libfontconfig.so.1)
for library in "${planted[@]}"; do echo "not a library" >"$elsewhere/$library"; done
for name in poratta-keisan poratta-keisan-teacher poratta-keisan-sheets; do
    for copy in "$prefix/bin/$name" "$build_dir/poratta/$name"; do
        (unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
         "$copy" --version >"$work/out" 2>&1) ||
            fail "$copy, started in a folder holding files named like its libraries: $(cat "$work/out")"
    done
done
(cd "$elsewhere" && rm "${planted[@]}")

start_xvfb
lists="$HOME/.local/share/poratta-keisan/kei2"

start_installed() {
    "$program" >>"$work/app.log" 2>&1 &
    app_pid=$!
}
stop_with_end_button() {  # "おわり" on the menu, at its centre in pixels
    xdotool mousemove --window "$1" 716 416 click 1
    for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
    wait "$app_pid" || fail "the program ended with status $?"
    app_pid=""
}

start_installed
menu=$(wait_for_window "メニュー")
wait_for_empty_lists "$lists"
[ -z "$(ls -A "$elsewhere")" ] || fail "the program wrote into the current directory"

# Pattern 0 on the menu, then start and grade at once in the 1024x768 layout:
# no answers, score 0, which still places first in an empty list.
xdotool mousemove --window "$menu" 380 40 click 1
board=$(wait_for_window "計算テスト")
sleep 0.3
xdotool mousemove --window "$board" 585 686 click 1   # start
sleep 0.3
xdotool mousemove --window "$board" 585 586 click 1   # grade
result=$(wait_for_window "テスト結果")
sleep 0.3
xdotool mousemove --window "$result" 840 540 click 1  # the key "あ"
xdotool mousemove --window "$result" 945 680 click 1  # OK: saves the list
saved=""
for _ in $(seq 1 100); do
    saved=$(head -c 4 "$lists/t2a0.txt" | od -An -tx1 | tr -d ' \n')
    [ "$saved" = "82a00d0a" ] && break
    sleep 0.05
done
[ "$saved" = "82a00d0a" ] || fail "the name was not saved in $lists/t2a0.txt (starts with $saved)"
[ "$(grep -c "missing file .*he2t3.txt" "$work/app.log")" -eq 1 ] ||
    fail "the missing help text was not named once: $(cat "$work/app.log")"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""

# A restart keeps the list.
before=$(md5sum <"$lists/t2a0.txt")
start_installed
menu=$(wait_for_window "メニュー")
[ "$(md5sum <"$lists/t2a0.txt")" = "$before" ] || fail "a restart changed the saved list"
stop_with_end_button "$menu"

# The teacher's program, installed beside it, reads the same user's folder: the test taken
# above (its name row may still be on its way when that program was stopped), readable by
# the user only.
teacher="$prefix/bin/poratta-keisan-teacher"
(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
 "$teacher" --version | grep -q '^poratta-keisan-teacher [0-9]' || fail "teacher --version"
 status=0; "$teacher" --colour >"$work/out" 2>"$work/err" || status=$?
 [ "$status" -eq 2 ] && grep -q '^usage:' "$work/err" || fail "teacher: an unknown argument"
 "$teacher" --export-attempts "$work/tests.csv" 2>"$work/err" || fail "teacher export: $(cat "$work/err")"
 [ "$(stat -c %a "$work/tests.csv")" = 600 ] || fail "the teacher's export is not 0600"
 [ "$(head -c 3 "$work/tests.csv" | od -An -tx1 | tr -d ' \n')" = efbbbf ] ||
     fail "the teacher's export has no byte-order mark"
 [ "$(wc -l <"$work/tests.csv")" -eq 2 ] &&
     grep -q "^[0-9-]* [0-9:]*,$(id -un),[^,]*,0,[0-9]*,0,10,[0-9]*"$'\r'"\$" "$work/tests.csv" ||
     fail "the teacher's export: $(cat "$work/tests.csv")")

# A folder named by the environment, e.g. one shared by a class, holds the lists instead.
export PORATTA_KEISAN_DATA_DIR="$work/class"
start_installed
menu=$(wait_for_window "メニュー")
wait_for_empty_lists "$work/class/kei2"
stop_with_end_button "$menu"

# The teacher's window opens on the same display (its chart library loads), over that folder.
"$teacher" >>"$work/app.log" 2>&1 &
app_pid=$!
wait_for_window "ポラッタ計算 せんせい" >/dev/null
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
echo "installed program: all checks passed"
