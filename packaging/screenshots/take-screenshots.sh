#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The Orvex developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the screenshots the AppStream metadata shows: Corvane on a virtual X server (Xvfb, with the
# openbox window manager), fed by the bundled quote service, with a profile of tickers of its own.
# Nothing of the user's is read or written: the program directory and the settings are temporary.
# usage: take-screenshots.sh [BIN_DIR]   (default build/full/bin; writes the PNGs beside this script)
# Needs: xvfb openbox xdotool imagemagick x11-utils (scripts/install-deps.sh installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
bin=$(realpath "${1:-build/full/bin}")
for tool in Xvfb openbox xdotool import curl; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (see scripts/install-deps.sh)" >&2; exit 1; }
done
for program in orvex orvex-cli orvex-quoted; do
    [ -x "$bin/$program" ] || { echo "screenshots: no $bin/$program; build first" >&2; exit 1; }
done

source scripts/quote-service.sh
source scripts/virtual-display.sh
# The screenshots show simulated quotes, whatever source the environment names.
unset ORVEX_QUOTE_SOURCE
work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    stop_quote_service
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT

# Waits until a command succeeds, at most $1 tenths of a second.
wait_for() {
    local tries=$1
    shift
    for ((n = 0; n < tries; n++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "screenshots: timed out waiting for: $*" >&2
    return 1
}

start_virtual_display "$work" 1024x768x24
start_window_manager "$work"

export ORVEX_HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$ORVEX_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

start_quote_service "$bin/orvex-quoted" "$work" --seed 7
host=$quote_host
requests() { curl -s "http://$host/requests"; }

cli() { "$bin/orvex-cli" "$@" >/dev/null; }
# The ALERT profile is always there.
"$bin/orvex-cli" show ALERT >/dev/null 2>&1 || cli new-profile ALERT
cli add-tickers ALERT "IBM MSFT INTC CSCO"
cli set ALERT IBM shares=200 costPerShare=110.5 lastHigh=120
cli set ALERT MSFT shares=500 costPerShare=12.25 bidLow=14
cli set ALERT INTC shares=300 costPerShare=70.125 volumeAlarm=1000000
cli new-profile TECH
cli add-tickers TECH "AAPL CSCO DELL IBM INTC MSFT ORCL SUNW"

"$bin/orvex" --yahoo-host "$host" --datek-host "http://$host" --maker-host "http://$host" >"$work/orvex.log" 2>&1 &
pids+=($!)
window_named() { xdotool search --name "$1" | head -n 1 | grep .; }
wait_for 300 window_named "^Corvane: TECH" || { cat "$work/orvex.log" >&2; exit 1; }
main=$(window_named "^Corvane: TECH")
# The tip of the day comes first; it goes as the user would send it away.
if wait_for 50 window_named "^Tip of the Day"; then
    xdotool windowactivate --sync "$(window_named "^Tip of the Day")" key Escape
fi
xdotool windowsize --sync "$main" 1024 720
xdotool windowmove --sync "$main" 0 0
xdotool windowactivate --sync "$main"
sleep 1

# The main toolbar's QuoteAll and Alerts buttons, by where they sit in the window (xdotool sees no
# widgets); a toolbar of another order needs new positions here.
click() { xdotool mousemove --window "$main" "$1" "$2" click 1; }
quote_all=(682 38)
alerts_button=(814 38)
click "${quote_all[@]}"
wait_for 100 bash -c "curl -s 'http://$host/requests' | grep -q '/quotes'"
sleep 3
import -window "$main" "$here/main-window.png"

click "${alerts_button[@]}"
wait_for 100 window_named "Alerts$"
alerts=$(window_named "Alerts$")
# The first refresh comes 2 seconds after the window opens.
wait_for 100 bash -c "curl -s 'http://$host/requests' | grep -q 'datekonline'"
sleep 2
import -window "$alerts" "$here/alerts-window.png"

for shot in main-window alerts-window; do
    echo "$here/$shot.png: $(identify -format '%wx%h' "$here/$shot.png")"
done
