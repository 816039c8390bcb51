# Sourced by the scripts that need a real X server: start_xvfb starts a private Xvfb and
# points DISPLAY and XDG_RUNTIME_DIR at it; stop_xvfb ends it again.

start_xvfb() {
    xvfb_work="$(mktemp -d)"
    chmod 700 "$xvfb_work"
    local display=":$(( 200 + RANDOM % 300 ))"
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$xvfb_work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display" XDG_RUNTIME_DIR="$xvfb_work"
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "Xvfb did not start on $display" >&2
    return 1
}

stop_xvfb() {
    kill "${xvfb_pid:-}" 2>/dev/null || true
    rm -rf "${xvfb_work:-}"
}

# Waits for a window with exactly this title and prints its id.
wait_for_window() {
    local window
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
