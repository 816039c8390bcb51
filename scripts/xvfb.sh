# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that need a real X server: start_xvfb starts a private Xvfb and
# points DISPLAY and XDG_RUNTIME_DIR at it; stop_xvfb ends it again.

source "$(dirname "${BASH_SOURCE[0]}")/utf8.sh"

start_xvfb() {
    xvfb_work="$(mktemp -d)"
    chmod 700 "$xvfb_work"
    export XDG_RUNTIME_DIR="$xvfb_work"
    # A display number of its own: Xvfb's lock file for the number is taken atomically, and a
    # server that finds it taken gives up, so servers started together never share a number.
    # (Xvfb's -displayfd takes no lock: two servers starting at once could both take the same
    # number, the second stealing the first one's socket.)
    local display attempt
    display=$((20 + $$ % 400))
    for attempt in $(seq 40); do
        # -noreset: by default the server resets when its last client leaves, and refuses
        # connections meanwhile; the program started right after xdpyinfo below would now and
        # then fail to connect.
        Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$xvfb_work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 100); do
            kill -0 "$xvfb_pid" 2>/dev/null || break # the number was taken
            # The lock file names the server that holds the number.
            if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$display-lock")" = "$xvfb_pid" ] &&
                xdpyinfo -display ":$display" >/dev/null 2>&1; then
                export DISPLAY=":$display"
                return 0
            fi
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        display=$((display + 1))
    done
    echo "Xvfb did not start: $(cat "$xvfb_work/xvfb.log")" >&2
    return 1
}

# Prints the name of a session bus configuration whose socket is made in the server's private
# folder, which stop_xvfb removes, instead of the system configuration's /tmp, where it stays.
session_bus_config() {
    local config="$xvfb_work/session-bus.conf"
    cat >"$config" <<CONFIG
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:dir=$xvfb_work</listen>
  <auth>EXTERNAL</auth>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIG
    echo "$config"
}

stop_xvfb() {
    # Collected too, so that no ended server is left for the system to collect.
    if kill "${xvfb_pid:-}" 2>/dev/null; then
        wait "$xvfb_pid" 2>/dev/null || true
    fi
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
