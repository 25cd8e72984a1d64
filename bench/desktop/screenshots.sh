#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the menu, the quiz screen and the result screen of the real
# program on a desktop with openbox and a panel, on 800x600 and 1366x768
# screens, in the 1024x768 layout (the one the menu starts with). Installs
# ImageMagick (import) when it is missing. Usage:
#   bench/desktop/screenshots.sh [build/poratta] [output folder]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
program_dir=$(cd "${1:-$root/build/poratta}" && pwd)
out=$(mkdir -p "${2:-$root/build/screenshots}" && cd "${2:-$root/build/screenshots}" && pwd)
if ! command -v import >/dev/null; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q imagemagick
fi
source "$root/scripts/program-under-xvfb.sh"

# Centre of a designed rectangle in twips to pixels of the shown window.
click_twips() {
    local window=$1 design_width_twips=$2 tx=$3 ty=$4 w
    w=$(xwininfo -id "$window" | awk '/^ *Width:/ {print $NF}')
    xdotool mousemove --window "$window" $((tx * w / design_width_twips)) \
        $((ty * w / design_width_twips)) click 1
}

shoot() {
    sleep 0.7   # let the window manager frame and place it
    import -window root "$out/$1.png"
    echo "$out/$1.png"
}

for screen in 800x600 1366x768; do
    start_xvfb "$screen"
    start_desktop
    folder=$(copy_program_folder)
    start_program "$folder"
    menu=$(wait_for_window "メニュー")
    shoot "$screen-menu"
    click_twips "$menu" 12195 5706 606        # pattern 0
    test=$(wait_for_window "計算テスト")
    click_twips "$test" 12195 7026 8227       # start
    shoot "$screen-test"
    click_twips "$test" 12195 7026 7027       # grade
    wait_for_window "テスト結果" >/dev/null
    shoot "$screen-result"
    stop_xvfb
done
