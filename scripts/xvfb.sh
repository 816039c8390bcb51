# Sourced by the scripts that need a real X server: start_xvfb starts a private Xvfb and
# points DISPLAY and XDG_RUNTIME_DIR at it; stop_xvfb ends it again.

source "$(dirname "${BASH_SOURCE[0]}")/utf8.sh"

start_xvfb() {
    xvfb_work="$(mktemp -d)"
    chmod 700 "$xvfb_work"
    # Xvfb picks a free display itself and writes its number once it is ready.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$xvfb_work/display" \
        >"$xvfb_work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export XDG_RUNTIME_DIR="$xvfb_work"
    for _ in $(seq 100); do
        if [ -s "$xvfb_work/display" ]; then
            export DISPLAY=":$(head -1 "$xvfb_work/display")"
            xdpyinfo >/dev/null 2>&1 && return 0
        fi
        sleep 0.1
    done
    echo "Xvfb did not start: $(cat "$xvfb_work/xvfb.log")" >&2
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
