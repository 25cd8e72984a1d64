# Shared by the smoke test, the desktop test and the measuring scripts (source
# it, don't run it): a private Xvfb display, on request with a window manager
# (openbox) and a panel (tint2), and the real program started in a fresh copy
# of its folder with an empty kei2/. Callers set program_dir before using it.

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
desktop_pids=()

stop_program() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

# Ends the display with its window manager and panel.
stop_xvfb() {
    stop_program
    local pid
    for pid in "${desktop_pids[@]}" $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    desktop_pids=()
    xvfb_pid=""
}

cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Xvfb picks a free display and tells its number. The screen is 1024x768
# unless a size (WIDTHxHEIGHT) is given.
start_xvfb() {
    local size=${1:-1024x768}
    exec {display_fd}<> <(:)
    # -noreset: the server would otherwise reset whenever its last client leaves (between
    # two starts of the program, or after its display check) and refuse the next one.
    Xvfb -displayfd "$display_fd" -screen 0 "${size}x24" -nolisten tcp -noreset \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r -t 10 display_number <&"$display_fd" || fail "Xvfb did not start"
    exec {display_fd}>&-
    export DISPLAY=":$display_number"
    unset QT_QPA_PLATFORM
}

# The area windows may use, as "x y width height" (_NET_WORKAREA of the
# first desktop; the whole screen without a window manager).
workarea() {
    xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p'
}

# A desktop as a pupil has it: openbox, and a 30-pixel tint2 panel along the
# bottom that the window manager keeps free (a strut). Their settings live in
# the work folder, so the user's own are neither read nor written.
start_desktop() {
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
    mkdir -p "$XDG_CONFIG_HOME/tint2"
    cat >"$XDG_CONFIG_HOME/tint2/tint2rc" <<'RC'
panel_items = T
panel_size = 100% 30
panel_position = bottom center horizontal
panel_layer = top
panel_dock = 0
strut_policy = follow_size
RC
    openbox --config-file /etc/xdg/openbox/rc.xml >"$work/openbox.log" 2>&1 &
    desktop_pids+=($!)
    local _
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    local screen_height
    screen_height=$(xdpyinfo 2>/dev/null | sed -n 's/.*dimensions: *[0-9]*x\([0-9]*\) pixels.*/\1/p')
    tint2 -c "$XDG_CONFIG_HOME/tint2/tint2rc" >"$work/tint2.log" 2>&1 &
    desktop_pids+=($!)
    for _ in $(seq 1 100); do
        read -r _ _ _ area_height < <(workarea) || true
        [ -n "${area_height:-}" ] && [ "$area_height" -lt "$screen_height" ] && return 0
        sleep 0.05
    done
    fail "the panel did not take its place on the desktop: $(workarea)"
}

# A copy of the program folder (executable, pictures, help texts) with an
# empty kei2/; prints its path.
copy_program_folder() {
    local folder
    folder=$(mktemp -d "$work/poratta.XXXX")
    mkdir -p "$folder/kei2"
    cp "$program_dir/poratta-keisan" "$folder/"
    local sub
    for sub in pas2t se2t; do
        [ -d "$program_dir/$sub" ] && cp -r "$program_dir/$sub" "$folder/"
    done
    echo "$folder"
}

# Starts the program with the folder as its current directory; sets app_pid.
start_program() {
    local folder=$1
    (cd "$folder" && exec ./poratta-keisan) >"$work/app.log" 2>&1 &
    app_pid=$!
}

# Waits until the folder holds the 22 empty ranking lists (190 bytes each). The program
# writes them beside its menu, so they may appear just after the menu does.
wait_for_empty_lists() {
    local folder=$1 count sizes
    for _ in $(seq 1 200); do
        count=$(find "$folder" -maxdepth 1 -name 't2a*.txt' -size 190c 2>/dev/null | wc -l)
        [ "$count" -eq 22 ] && return 0
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    count=$(find "$folder" -maxdepth 1 -name 't2a*.txt' 2>/dev/null | wc -l)
    sizes=$(find "$folder" -maxdepth 1 -name 't2a*.txt' ! -size 190c -printf '%f %s\n' 2>/dev/null)
    fail "$folder holds $count ranking files, not 22 empty lists${sizes:+; not empty: $sizes}"
}

# The id of the first visible window whose caption holds the name.
wait_for_window() {
    local name=$1 window=""
    for _ in $(seq 1 200); do
        window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && { echo "$window"; return 0; }
        kill -0 "$app_pid" 2>/dev/null || fail "the program stopped: $(cat "$work/app.log")"
        sleep 0.05
    done
    fail "no window \"$name\" appeared"
}
