#!/usr/bin/env bash
# Starts the real program in a real X window (Xvfb) in a fresh copy of its
# folder with an empty kei2/, checks the menu and the 22 empty lists, and
# ends it with "おわり".
set -euo pipefail

program=$1        # the built executable
program_dir=$2    # the built program folder (pas2t/, se2t/)

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/poratta/kei2"
cp "$program" "$work/poratta/"
for sub in pas2t se2t; do
    [ -d "$program_dir/$sub" ] && cp -r "$program_dir/$sub" "$work/poratta/"
done

# Xvfb picks a free display and tells its number.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display_number <&"$display_fd" || fail "Xvfb did not start"
export DISPLAY=":$display_number"
unset QT_QPA_PLATFORM

caption='ポラッタ計算　小学２年生　　　メニュー'
(cd "$work/poratta" && exec ./poratta-keisan) >"$work/app.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --name "メニュー" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program stopped: $(cat "$work/app.log")"
    sleep 0.05
done
[ -n "$window" ] || fail "no menu window appeared"
[ "$(xdotool getwindowname "$window")" = "$caption" ] || fail "caption: $(xdotool getwindowname "$window")"

files=$(find "$work/poratta/kei2" -name 't2a*.txt' | wc -l)
[ "$files" -eq 22 ] || fail "kei2 holds $files ranking files, not 22"
for f in "$work/poratta/kei2"/t2a*.txt; do
    [ "$(stat -c %s "$f")" -eq 190 ] || fail "$f is not an empty list"
done

# "おわり" lies at 9960, 5880 twips, 1572 x 732: its centre in pixels.
xdotool mousemove --window "$window" 716 416 click 1
for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$app_pid" 2>/dev/null; then fail "the program did not end on おわり"; fi
wait "$app_pid" || fail "the program ended with status $?"
app_pid=""
echo "1 passed, 0 failed"
