#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The Orvex developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a test program on a virtual X server of its own (the xcb platform), for what only a real
# window system shows: usage run-on-xvfb.sh PROGRAM [ARG...]. Exits 77 (skipped) without Xvfb.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: run-on-xvfb.sh PROGRAM [ARG...]" >&2; exit 2; }
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "run-on-xvfb: Xvfb is not installed" >&2
    exit 77
fi
work=$(mktemp -d)
xvfb_pid=
trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 143' TERM INT
# The server takes a free display itself and names it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "run-on-xvfb: the virtual X server did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
status=0
DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
