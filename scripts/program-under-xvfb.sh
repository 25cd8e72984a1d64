# Shared by the smoke test and the measuring scripts (source it, don't run it):
# a private Xvfb display and the real program started in a fresh copy of its
# folder with an empty kei2/. Callers set program_dir before using it.

work=$(mktemp -d)
xvfb_pid=""
app_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Xvfb picks a free display and tells its number.
start_xvfb() {
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r -t 10 display_number <&"$display_fd" || fail "Xvfb did not start"
    export DISPLAY=":$display_number"
    unset QT_QPA_PLATFORM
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
