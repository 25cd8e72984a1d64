#!/usr/bin/env bash
# Reads the real program's accessibility tree as a screen reader does: AT-SPI on
# a private session bus, the program under Xvfb. On the menu and on the test
# screen every button shown has a name, no two share one, and the title is read
# once.
set -euo pipefail

program=$1        # the built executable
program_dir=$2    # the built program folder (pas2t/, se2t/)

# A private session bus for this test alone; the accessibility bus is started on it.
if [ -z "${ACCESSIBILITY_TEST_BUS:-}" ]; then
    export ACCESSIBILITY_TEST_BUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/../../scripts/program-under-xvfb.sh"
start_xvfb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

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

# Prints "role<TAB>name" for every control that is showing, depth first. Each
# question is one call on the bus, so shapes (fillers) are passed over unasked
# and only groups are opened.
walk() {
    local bus=$1 path=$2 children child role state first_word name
    children=$(a11y -d "$bus" -o "$path" -m org.a11y.atspi.Accessible.GetChildren)
    for child in $(grep -oE "'/org/a11y/atspi/accessible/[^']+'" <<<"$children" | tr -d "'"); do
        role=$(a11y -d "$bus" -o "$child" -m org.a11y.atspi.Accessible.GetRoleName |
            sed -E "s/^\('(.*)',\)$/\1/")
        [ "$role" = "filler" ] && continue
        state=$(a11y -d "$bus" -o "$child" -m org.a11y.atspi.Accessible.GetState)
        first_word=$(grep -oE "uint32 [0-9]+" <<<"$state" | head -n 1 | cut -d' ' -f2)
        # Bit 25 of the first word: the node is showing.
        (( (first_word >> 25) & 1 )) || continue
        name=$(a11y -d "$bus" -o "$child" -m org.freedesktop.DBus.Properties.Get \
            org.a11y.atspi.Accessible Name | sed -E "s/^\(<'(.*)'>,\)$/\1/")
        printf '%s\t%s\n' "$role" "$name"
        case "$role" in
            frame | panel | grouping) walk "$bus" "$child" ;;
        esac
    done
}

# The checks on one window's walk: named buttons, no name twice, the title once.
check_window() {
    local label=$1 tree=$2
    local buttons unnamed shared titles
    buttons=$(grep -cE "^(push button|radio button)	" <<<"$tree" || true)
    [ "$buttons" -gt 0 ] || fail "$label: no buttons read"
    unnamed=$(grep -cE "^(push button|radio button)	$" <<<"$tree" || true)
    [ "$unnamed" -eq 0 ] || fail "$label: $unnamed buttons without a name"
    shared=$(grep -E "^(push button|radio button)	" <<<"$tree" | cut -f2 | sort | uniq -d)
    [ -z "$shared" ] || fail "$label: names read twice: $shared"
    titles=$(grep -c "	ポラッタ算数$" <<<"$tree" || true)
    [ "$titles" -eq 1 ] || fail "$label: the title is read $titles times"
    echo "$label: $buttons buttons, each named once"
}

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
folder=$(copy_program_folder)
start_program "$folder"
window=$(wait_for_window "メニュー")
bus=$(application_bus)

menu_tree=$(walk "$bus" /org/a11y/atspi/accessible/root)
check_window "menu" "$menu_tree"
grep -q "^push button	たしざん　？？＋？$" <<<"$menu_tree" || fail "menu: no button たしざん　？？＋？"
grep -q "^push button	まぜる　かけ算　から　わり算$" <<<"$menu_tree" ||
    fail "menu: the mix button of times and division is not named by its kinds"

# The first kind's operator button, 5400, 360 twips, 612 x 492: its centre in pixels.
xdotool mousemove --window "$window" 380 40 click 1
wait_for_window "計算テスト" >/dev/null
for _ in $(seq 1 100); do
    test_tree=$(walk "$bus" /org/a11y/atspi/accessible/root)
    grep -q "^push button	はじめ$" <<<"$test_tree" && break
    sleep 0.05
done
check_window "test screen" "$test_tree"
colours=$(grep -cE "^push button	(はいけい|もんだい)の　いろ　" <<<"$test_tree" || true)
[ "$colours" -eq 14 ] || fail "test screen: $colours colour buttons named, not 14"
echo "1 passed, 0 failed"
