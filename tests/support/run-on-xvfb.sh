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
source "$(dirname "$0")/../../scripts/virtual-display.sh"
work=$(mktemp -d)
trap 'stop_virtual_display; rm -rf "$work"' EXIT
trap 'exit 143' TERM INT
start_virtual_display "$work" 1024x768x24
status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
