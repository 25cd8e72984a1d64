#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the real program's accessibility tree as a screen reader does: AT-SPI on
# a private session bus, the program under Xvfb with a window manager. On the
# menu and on the quiz screen every button shown has a name, no two share one,
# and the title is read once; the quiz screen and the result screen, before and
# after a name is saved, tell the control that has the keyboard focus.
set -euo pipefail

program=$1        # the built executable
program_dir=$2    # the built program folder (pas2t/, se2t/)

# A private session bus and runtime folder for this test alone: the
# accessibility bus started on it puts its socket there, where no other run
# (nor the desktop's own) can take it or remove it.
if [ -z "${ACCESSIBILITY_TEST_BUS:-}" ]; then
    export ACCESSIBILITY_TEST_BUS=1
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    status=0
    XDG_RUNTIME_DIR="$runtime" dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
fi

source "$(dirname "$0")/../../scripts/program-under-xvfb.sh"
# A desktop with a window manager, which gives a window shown the keyboard as a
# pupil's desktop does, and room for the 1024x768 layout at its own size.
start_xvfb 1280x1024
start_desktop

address=""
for _ in $(seq 1 100); do
    reply=$(gdbus call --session -d org.a11y.Bus -o /org/a11y/bus \
        -m org.a11y.Bus.GetAddress 2>/dev/null) && {
        address=$(sed -E "s/^\('(.*)',\)$/\1/" <<<"$reply")
        break
    }
    sleep 0.05
done
[ -n "$address" ] || fail "the accessibility bus did not start"

a11y() { gdbus call --address "$address" "$@"; }

# The bus name under which the program's tree is published.
application_bus() {
    local reply
    for _ in $(seq 1 100); do
        reply=$(a11y -d org.a11y.atspi.Registry -o /org/a11y/atspi/accessible/root \
            -m org.a11y.atspi.Accessible.GetChildren 2>/dev/null || true)
        if grep -q "/org/a11y/atspi/accessible/" <<<"$reply"; then
            grep -oE "':[0-9.]+'" <<<"$reply" | head -n 1 | tr -d "'"
            return 0
        fi
        sleep 0.05
    done
    fail "the program did not publish its accessibility tree"
}

# Prints "role<TAB>name" for every control that is showing, depth first, and
# "focus<TAB>role<TAB>name" once more for the one with the keyboard focus. Each
# question is one call on the bus, so shapes (fillers) are passed over unasked
# and only groups are opened.
walk() {
    local bus=$1 path=$2 children child role state first_word name
    children=$(a11y -d "$bus" -o "$path" -m org.a11y.atspi.Accessible.GetChildren) || return 1
    for child in $(grep -oE "'/org/a11y/atspi/accessible/[^']+'" <<<"$children" | tr -d "'"); do
        role=$(a11y -d "$bus" -o "$child" -m org.a11y.atspi.Accessible.GetRoleName) || return 1
        role=$(sed -E "s/^\('(.*)',\)$/\1/" <<<"$role")
        [ "$role" = "filler" ] && continue
        state=$(a11y -d "$bus" -o "$child" -m org.a11y.atspi.Accessible.GetState) || return 1
        first_word=$(grep -oE "uint32 [0-9]+" <<<"$state" | head -n 1 | cut -d' ' -f2)
        # Bit 25 of the first word: the node is showing.
        (( (first_word >> 25) & 1 )) || continue
        name=$(a11y -d "$bus" -o "$child" -m org.freedesktop.DBus.Properties.Get \
            org.a11y.atspi.Accessible Name) || return 1
        name=$(sed -E "s/^\(<'(.*)'>,\)$/\1/" <<<"$name")
        printf '%s\t%s\n' "$role" "$name"
        # Bit 12: it has the keyboard focus.
        if (( (first_word >> 12) & 1 )); then printf 'focus\t%s\t%s\n' "$role" "$name"; fi
        case "$role" in
            panel | grouping) walk "$bus" "$child" || return 1 ;;
        esac
    done
}

# The walk of the one window whose caption holds the text; fails if a question
# to the program went unanswered (a window closing while it is read).
window_tree() {
    local bus=$1 caption=$2 windows path name
    windows=$(a11y -d "$bus" -o /org/a11y/atspi/accessible/root \
        -m org.a11y.atspi.Accessible.GetChildren) || return 1
    for path in $(grep -oE "'/org/a11y/atspi/accessible/[^']+'" <<<"$windows" | tr -d "'"); do
        name=$(a11y -d "$bus" -o "$path" -m org.freedesktop.DBus.Properties.Get \
            org.a11y.atspi.Accessible Name) || continue
        if grep -q "$caption" <<<"$name"; then
            walk "$bus" "$path"
            return
        fi
    done
    return 1
}

# The checks on one window's walk: named buttons, no name twice, the title once.
# Prints what is wrong, nothing when all is well.
window_faults() {
    local tree=$1 buttons unnamed shared titles
    buttons=$(grep -cE "^(push button|radio button)	" <<<"$tree" || true)
    [ "$buttons" -gt 0 ] || echo "no buttons read"
    unnamed=$(grep -cE "^(push button|radio button)	$" <<<"$tree" || true)
    [ "$unnamed" -eq 0 ] || echo "$unnamed buttons without a name"
    shared=$(grep -E "^(push button|radio button)	" <<<"$tree" | cut -f2 | sort | uniq -d)
    [ -z "$shared" ] || echo "names read twice: $shared"
    titles=$(grep -c "	ポラッタ算数$" <<<"$tree" || true)
    [ "$titles" -eq 1 ] || echo "the title is read $titles times"
}

# Reads the window until a whole reading passes the checks and holds the
# expected lines; a busy machine may answer a question late while the screen
# settles, so a few readings are allowed. Sets tree.
read_window() {
    local label=$1 caption=$2 faults=""
    shift 2
    for _ in 1 2 3 4 5; do
        if tree=$(window_tree "$bus" "$caption"); then
            faults=$(window_faults "$tree")
            local line
            for line in "$@"; do
                grep -qx "$line" <<<"$tree" || faults+="missing: $line"$'\n'
            done
            if [ -z "$faults" ]; then
                echo "$label: $(grep -cE "^(push button|radio button)	" <<<"$tree") buttons, each named once"
                return 0
            fi
        else
            faults="the window could not be read"
        fi
        sleep 0.5
    done
    fail "$label: $faults"
}

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
folder=$(copy_program_folder)
start_program "$folder"
window=$(wait_for_window "メニュー")
bus=$(application_bus)

read_window "menu" "メニュー" \
    "push button	たしざん　２けた たす １けた" \
    "push button	まぜる　かけ算　から　わり算"

# The first kind's operator button, 5400, 360 twips, 612 x 492: its centre in pixels.
xdotool mousemove --window "$window" 380 40 click 1
window=$(wait_for_window "計算テスト")
# The keyboard starts on "はじめ", and a screen reader is told so.
read_window "quiz screen" "計算テスト" "push button	はじめ" "focus	push button	はじめ"
colours=$(grep -cE "^push button	(はいけい|もんだい)の　いろ　" <<<"$tree" || true)
[ "$colours" -eq 14 ] || fail "quiz screen: $colours colour buttons named, not 14"

# The keyboard on a screen as a screen reader is told it: the window's focused
# control, read until it is the expected one (the window may still be settling).
expect_focus() {
    local label=$1 caption=$2 expected=$3 focused=""
    for _ in $(seq 1 10); do
        focused=$(window_tree "$bus" "$caption" | grep "^focus	" || true)
        [ "$focused" = "focus	$expected" ] && { echo "$label: focus on ${expected#*	}"; return 0; }
        sleep 0.5
    done
    fail "$label: the focus is on \"${focused#focus	}\", not on \"$expected\""
}

# A test graded with ten empty boxes reaches an empty list: the name keyboard
# opens on its first key; once a name is saved, "OK" is gone with the keyboard
# and the window shown again keeps the focus, now on "もどる". The 1024x768
# layout is 1 px to 12 twips: the start button at 6240, 7920 twips (1572 x
# 615), the grade button 1200 twips above it; "あ" at 9840, 6240 (492 x 492),
# "OK" at 10680, 7680 (1332 x 972).
xdotool mousemove --window "$window" 585 686 click 1
xdotool mousemove --window "$window" 585 585 click 1
window=$(wait_for_window "テスト結果")
expect_focus "result screen" "テスト結果" "push button	あ"
xdotool mousemove --window "$window" 840 540 click 1
xdotool mousemove --window "$window" 945 680 click 1
expect_focus "result screen after OK" "テスト結果" "push button	もどる"
