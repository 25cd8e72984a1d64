#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every window of the real program on a pupil's desktop: Xvfb with openbox
# and a panel, on 800x600, 1024x768 and 1366x768 screens. Each window, its
# frame included, must lie inside the area the panel leaves, centred there;
# a window that fits keeps its designed size to the pixel, one that does not
# is made smaller as a whole. Walks the menu, the quiz screen, the result
# screen (full and, when not placed, shrunk) and the top-10 screen, in both
# layouts, clicking the controls where they are shown.
set -euo pipefail

program=$1        # the built executable
program_dir=$2    # the built program folder (pas2t/, se2t/)

source "$(dirname "$0")/../../scripts/program-under-xvfb.sh"

checked=0

# Client area of a window as "x y width height" in root coordinates.
client_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF}
        END {print x, y, w, h}'
}

# The window manager's frame as "left right top bottom".
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
        sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p'
}

# Waits until the window is framed and has stopped moving and resizing.
wait_settled() {
    local window=$1 last="" now same=0
    for _ in $(seq 1 100); do
        now="$(client_geometry "$window") / $(frame_extents "$window")"
        if [ "$now" = "$last" ] && [ -n "$(frame_extents "$window")" ]; then
            same=$((same + 1))
            [ "$same" -ge 4 ] && return 0
        else
            same=0
        fi
        last=$now
        sleep 0.05
    done
    fail "window $window did not settle: $now"
}

# check_window WINDOW WHAT DESIGN_WIDTH DESIGN_HEIGHT [outer]
# The designed size is the client area in pixels at the layout's factor, or,
# with "outer", the outer size (frame included).
check_window_once() {
    local window=$1 what=$2 design_w=$3 design_h=$4 sizing=${5:-client}
    local x y w h fl fr ft fb ax ay aw ah
    read -r x y w h < <(client_geometry "$window")
    read -r fl fr ft fb < <(frame_extents "$window")
    read -r ax ay aw ah < <(workarea)
    local left=$((x - fl)) top=$((y - ft)) outer_w=$((w + fl + fr)) outer_h=$((h + ft + fb))
    local where="$what on $screen: frame ${outer_w}x${outer_h}+${left}+${top}, area ${aw}x${ah}+${ax}+${ay}"
    [ "$left" -ge "$ax" ] && [ "$top" -ge "$ay" ] &&
        [ $((left + outer_w)) -le $((ax + aw)) ] && [ $((top + outer_h)) -le $((ay + ah)) ] ||
        { problem="off the available area: $where"; return 1; }
    local room_l=$((left - ax)) room_r=$((ax + aw - left - outer_w))
    local room_t=$((top - ay)) room_b=$((ay + ah - top - outer_h))
    [ "${room_l#-}" -ge 0 ] && [ $(( (room_l - room_r) * (room_l - room_r) )) -le 4 ] &&
        [ $(( (room_t - room_b) * (room_t - room_b) )) -le 4 ] || { problem="not centred: $where"; return 1; }
    local want_w=$design_w want_h=$design_h got_w=$w got_h=$h
    if [ "$sizing" = outer ]; then got_w=$outer_w got_h=$outer_h; else
        want_w=$((design_w + fl + fr)) want_h=$((design_h + ft + fb)); fi
    if [ "$want_w" -le "$aw" ] && [ "$want_h" -le "$ah" ]; then
        [ "$got_w" -eq "$design_w" ] && [ "$got_h" -eq "$design_h" ] ||
            { problem="fits, yet not at its designed ${design_w}x${design_h}: $where"; return 1; }
    else
        [ "$got_w" -lt "$design_w" ] || [ "$got_h" -lt "$design_h" ] ||
            { problem="too large for the area, yet not made smaller: $where"; return 1; }
        # Made smaller as a whole: width and height by the same factor.
        local ratio_error=$(( (got_w * design_h - got_h * design_w) * 100 / (design_w * design_h) ))
        [ "${ratio_error#-}" -le 1 ] || { problem="not scaled as a whole: $where"; return 1; }
    fi
    echo "ok: $where"
}

# The window manager may still move a window after it looks settled (the
# program refits it once the frame has come): the check is taken again for a
# few seconds before it fails, so it judges where the window ends up.
check_window() {
    local problem=""
    for _ in $(seq 1 30); do
        wait_settled "$1"
        check_window_once "$@" && { checked=$((checked + 1)); return 0; }
        sleep 0.1
    done
    fail "$problem"
}

# Clicks a control given by its designed rectangle's centre in twips, in a
# window whose client area is designed WIDTH twips wide.
click_twips() {
    local window=$1 design_width_twips=$2 tx=$3 ty=$4
    local w
    read -r _ _ w _ < <(client_geometry "$window")
    local px=$((tx * w / design_width_twips)) py=$((ty * w / design_width_twips))
    xdotool mousemove --window "$window" "$px" "$py" click 1
}

wait_gone() {
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    fail "the window \"$1\" stayed open"
}

# A full list of 100-point results for pattern 1, so that a test of it is
# not placed and its result screen shrinks.
fill_list() {
    local file=$1/kei2/t2a1.txt
    : >"$file"
    for _ in $(seq 1 10); do printf '\r\n 1 \r\n 0 \r\n 100 \r\n' >>"$file"; done
}

# Pixels of the designed client areas at factor 1 and 1.25.
screen_size() { [ "$1" = 2 ] && echo "1016 736" || echo "813 589"; }
top_ten_size() { [ "$1" = 2 ] && echo "631 541" || echo "505 433"; }
shrunk_size() { [ "$1" = 2 ] && echo "650 500" || echo "520 400"; }

menu_width=12195
start_menu() {
    local folder
    folder=$(copy_program_folder)
    "$@" "$folder"
    start_program "$folder"
    menu=$(wait_for_window "メニュー")
}

# Chooses the layout (1: 800x600, 2: 1024x768) on the menu.
choose_layout() {
    if [ "$1" = 1 ]; then
        click_twips "$menu" $menu_width 10747 4687
    else
        click_twips "$menu" $menu_width 10747 5407
    fi
}

# From the menu through the quiz screen to the result screen.
test_and_result() {
    local mode=$1 pattern=$2 pattern_y=$3 outcome=$4
    choose_layout "$mode"
    click_twips "$menu" $menu_width 5706 "$pattern_y"
    local test
    test=$(wait_for_window "計算テスト")
    read -r dw dh < <(screen_size "$mode")
    check_window "$test" "quiz screen, layout $mode" "$dw" "$dh"
    click_twips "$test" $menu_width 7026 8227   # start
    sleep 0.3
    click_twips "$test" $menu_width 7026 7027   # grade, nothing answered
    local result
    result=$(wait_for_window "テスト結果")
    if [ "$outcome" = placed ]; then
        check_window "$result" "result screen, layout $mode" "$dw" "$dh"
        # A name ("あ", top right key) and "OK": the window is hidden and shown
        # again, and stays whole where it was.
        click_twips "$result" $menu_width 10086 6486
        click_twips "$result" $menu_width 11346 8166
        sleep 0.3
        result=$(wait_for_window "テスト結果")
        check_window "$result" "result screen after OK, layout $mode" "$dw" "$dh"
        click_twips "$result" $menu_width 7206 5286   # "もどる"
        wait_gone "テスト結果"
        check_window "$test" "quiz screen again, layout $mode" "$dw" "$dh"
    else
        read -r sw sh < <(shrunk_size "$mode")
        check_window "$result" "shrunk result screen, layout $mode" "$sw" "$sh" outer
        # "もどる" leads back to the quiz screen, where it was.
        click_twips "$result" 7800 7206 5286
        wait_gone "テスト結果"
        check_window "$test" "quiz screen again, layout $mode" "$dw" "$dh"
    fi
}

top_ten() {
    local mode=$1
    click_twips "$menu" $menu_width 10747 3486   # "データ"
    choose_layout "$mode"
    click_twips "$menu" $menu_width 5706 606     # pattern 0
    local window
    window=$(wait_for_window "トップ１０")
    read -r dw dh < <(top_ten_size "$mode")
    check_window "$window" "top-10 screen, layout $mode" "$dw" "$dh"
}

no_list() { :; }

for screen in 800x600 1024x768 1366x768; do
    start_xvfb "$screen"
    start_desktop
    start_menu no_list
    check_window "$menu" "menu" 813 589
    for mode in 2 1; do
        test_and_result "$mode" 0 606 placed
        stop_program
        start_menu fill_list
        test_and_result "$mode" 1 1206 shrunk
        stop_program
        start_menu no_list
        top_ten "$mode"
        stop_program
        start_menu no_list
    done
    stop_xvfb
done
echo "$checked windows checked, 0 failed"
