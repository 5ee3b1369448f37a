# SPDX-FileCopyrightText: 2027 The Orvex developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by every script that runs windows on a virtual X server of its own.
# start_virtual_display WORKDIR SIZE: starts Xvfb with a screen of SIZE (such as 1600x1000x24), its log in
# WORKDIR/xvfb.log; the server takes a free display itself and names it once it accepts clients, so that
# runs side by side never race for one number. Sets xvfb_pid and exports DISPLAY. When the server does
# not come up within 10 seconds its log goes to stderr and the function returns 1.
# start_window_manager WORKDIR: starts openbox on it, its output in WORKDIR/openbox.out, and gives it a
# second to take the screen; sets wm_pid.
# stop_virtual_display: stops both again (safe to call twice, or when they never started).

xvfb_pid=""
wm_pid=""

start_virtual_display() {
    local work=$1 size=$2
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        if [ -s "$work/display" ]; then
            DISPLAY=":$(head -n 1 "$work/display")"
            export DISPLAY
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    stop_virtual_display
    echo "the virtual X server did not start:" >&2
    cat "$work/xvfb.log" >&2
    return 1
}

start_window_manager() {
    openbox >"$1/openbox.out" 2>&1 &
    wm_pid=$!
    sleep 1
}

stop_virtual_display() {
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
        wm_pid=""
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}
