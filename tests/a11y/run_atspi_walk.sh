#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The Orvex developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs atspi_walk.py in a session bus of its own on a virtual X server of its own, so that it needs
# no display and touches no desktop session, with the bundled quote service on a free loopback port:
# usage run_atspi_walk.sh ORVEX ORVEX_QUOTED current|older
# Exits 77 (skipped) when a tool it needs is not installed (scripts/install-deps.sh installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 3 ] || { echo "usage: run_atspi_walk.sh ORVEX ORVEX_QUOTED current|older" >&2; exit 2; }
orvex=$1 quoted=$2 browser=$3
for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "$tool" ]; then
        echo "atspi-walk: $tool is not installed" >&2
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "atspi-walk: python3-pyatspi is not installed" >&2
    exit 77
fi

source "$here/../../scripts/quote-service.sh"
source "$here/../../scripts/virtual-display.sh"
# The walk reads simulated quotes, whatever source the environment names.
unset ORVEX_QUOTE_SOURCE
work=$(mktemp -d)
trap 'stop_quote_service; stop_virtual_display; rm -rf "$work"' EXIT
trap 'exit 143' TERM INT
start_quote_service "$quoted" "$work"

# Walks run side by side, and beside other tests' X servers.
start_virtual_display "$work" 1400x950x24
dbus-run-session -- /usr/bin/python3 "$here/atspi_walk.py" "$orvex" "$quote_host" "$browser"
