#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The Orvex developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The longest the program's user-interface thread leaves its windows unanswered, in the scenarios
# that stalled it: start-up and a profile switch with 100k symbols in a profile, a Watch window of
# 1000 symbols on each browser control, and Add ticker with a store of 1000 profiles x 480 tickers.
# The stall probe pings the main window every 5 ms through the X server; each scenario prints the
# worst and the 99th percentile delay of its answers against the goal of 50 ms.
#
# Usage: bench/stalls/run.sh [SCENARIO...]   (default: all; names as printed)
# ORVEX_BUILD_DIR: the Release build to use (default build/stall-release; built here);
# ORVEX_STALL_NO_BUILD=1 takes the programs as they are there, ORVEX_STALL_PROBE another probe,
# ORVEX_STALL_LOG=DIR keeps the program's output of each scenario there.
# Runs on its own Xvfb with openbox, with a temporary HOME; keys and clicks come from xdotool.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${ORVEX_BUILD_DIR:-build/stall-release}
goal_ms=50

bash scripts/install-deps.sh
if [ "${ORVEX_STALL_NO_BUILD:-0}" != 1 ]; then
    [ -f "$build/CMakeCache.txt" ] ||
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_TESTS=OFF >/dev/null
    cmake --build "$build" -j4 --target orvex orvex-quoted orvex-cli orvex_stall_probe >/dev/null
fi
probe=${ORVEX_STALL_PROBE:-$build/bin/orvex_stall_probe}
cli=$build/bin/orvex-cli

source scripts/quote-service.sh
source scripts/virtual-display.sh
work=$(mktemp -d)
orvex_pid=""
cleanup() {
    [ -n "$orvex_pid" ] && kill "$orvex_pid" 2>/dev/null && wait "$orvex_pid" 2>/dev/null
    stop_quote_service
    stop_virtual_display
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The screen's size fixes where the maximized window puts the profile bar (clicked below).
start_virtual_display "$work" 1600x1000x24 || exit 1
start_window_manager "$work"

start_quote_service "$build/bin/orvex-quoted" "$work" || exit 1
host=$quote_host

# ---- the profiles, made with orvex-cli ------------------------------------------------------------
symbols() { # PREFIX COUNT: one symbol a line
    awk -v p="$1" -v n="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%s%06d\n", p, i }'
}
add_tickers() { # HOME PROFILE: the symbols on standard input
    local home=$1 profile=$2
    local text
    text=$(cat)
    if "$cli" --help 2>&1 | grep -q 'standard input'; then
        printf '%s\n' "$text" | "$cli" --home "$home" add-tickers "$profile" - >/dev/null
    else
        # An older command line that takes the text only as an argument: in batches that fit in one.
        printf '%s\n' "$text" | xargs -n 2000 sh -c 'cli=$0 home=$1 profile=$2; shift 2; "$cli" --home "$home" add-tickers "$profile" "$*"' \
            "$cli" "$home" "$profile" >/dev/null
    fi
}
make_home() { # NAME: a fresh HOME with the program's settings, and its program directory
    local home=$work/$1
    mkdir -p "$home/config/Corvane v1.3.2" "$home/data"
    printf '[Tip]\nStartUp=1\n[Config]\nRefresh=5\n' >"$home/config/Corvane v1.3.2/Orvex.conf"
    echo "$home"
}

big=$(make_home big)
"$cli" --home "$big/data" new-profile tiny >/dev/null
add_tickers "$big/data" tiny <<<"IBM"
"$cli" --home "$big/data" new-profile big >/dev/null
symbols S 100000 | add_tickers "$big/data" big

watch=$(make_home watch)
"$cli" --home "$watch/data" new-profile w1000 >/dev/null
symbols W 1000 | add_tickers "$watch/data" w1000
# The detailed quotes: the widest table.
sed -i '2s/^Basic/Detail/' "$watch/data/profiles.dat"

store=$(make_home store)
"$cli" --home "$store/data" new-profile P0 >/dev/null
symbols T 480 | add_tickers "$store/data" P0
for t in 0 1 2; do
    "$cli" --home "$store/data" set P0 "T00000$t" shares=$((t + 1)) costPerShare=12.5 lastHigh=130.25 >/dev/null
done
# The other 999 profiles are copies of the first one's line under their own names.
awk 'BEGIN { ORS = "" } { sub(/\r$/, ""); lines[NR] = $0 }
     END {
         for (i = 1; i <= NR; i++) print lines[i] "\n"
         for (i = 1; i <= NR; i++) if (lines[i] ~ /^P0=/) p0 = substr(lines[i], 3)
         for (p = 1; p < 1000; p++) print "P" p p0 "\n"
     }' "$store/data/profiles.dat" >"$store/data/profiles.new"
mv "$store/data/profiles.new" "$store/data/profiles.dat"

# ---- driving the program -------------------------------------------------------------------------
start_orvex() { # HOME [ENV=VALUE...]
    local home=$1
    shift
    orvex_home=$home
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/share" \
        "$@" "$build/bin/orvex" --home "$home/data" --yahoo-host "$host" --datek-host "http://$host" \
        --maker-host "http://$host" >"$home/orvex.out" 2>&1 &
    orvex_pid=$!
}
stop_orvex() {
    kill "$orvex_pid" 2>/dev/null || true
    wait "$orvex_pid" 2>/dev/null || true
    orvex_pid=""
    # ORVEX_STALL_LOG=DIR keeps what the program printed in each scenario.
    if [ -n "${ORVEX_STALL_LOG:-}" ]; then
        mkdir -p "$ORVEX_STALL_LOG"
        cp "$orvex_home/orvex.out" "$ORVEX_STALL_LOG/$scenario.out"
    fi
}
main_window() {
    xdotool search --sync --onlyvisible --pid "$orvex_pid" --name '^Corvane' 2>/dev/null | head -n1
}
focus_main() {
    xdotool windowactivate --sync "$(main_window)" 2>/dev/null || true
    sleep 0.3
}
# The profile selector's field; Tab goes on to the symbol list, then the symbol field.
click_selector() {
    xdotool mousemove 115 137 click 1
    sleep 0.3
}
results=$work/results.txt
: >"$results"
probe_in_background() { # SECONDS
    "$probe" --pid "$orvex_pid" --seconds "$1" --wait 60 >"$work/probe.out" 2>"$work/probe.err" &
    probe_pid=$!
}
record() { # SCENARIO
    wait "$probe_pid" || true
    if [ -s "$work/probe.out" ]; then
        echo "$1 $(cat "$work/probe.out")" >>"$results"
    else
        echo "$1 failed: $(cat "$work/probe.err")" >>"$results"
    fi
}

scenario_startup_100k() {
    start_orvex "$big"
    probe_in_background 12
    [ -n "${ORVEX_STALL_SHOT:-}" ] && { sleep 11; import -window root "$ORVEX_STALL_SHOT"; }
    record startup_100k
    stop_orvex
}

# The same with the light browser, which starts no engine after the first paint.
scenario_startup_100k_light() {
    start_orvex "$big" ORVEX_BROWSER=older
    probe_in_background 12
    record startup_100k_light
    stop_orvex
}

scenario_switch_100k() {
    start_orvex "$big"
    main_window >/dev/null
    sleep 4
    focus_main
    probe_in_background 14
    sleep 0.5
    click_selector
    for _ in 1 2 3; do
        xdotool key Down Return # to "tiny"
        sleep 2
        xdotool key Up Return # back to "big": 100k lines
        sleep 2
    done
    record switch_100k
    stop_orvex
}

watch_1000() { # NAME [ENV=VALUE...]: a Watch window of 1000 symbols refreshed every 5 s
    local name=$1
    shift
    start_orvex "$watch" "$@"
    main_window >/dev/null
    sleep 4
    focus_main
    click_selector
    xdotool key Tab ctrl+a
    sleep 0.3
    probe_in_background 22
    sleep 0.5
    xdotool key alt+q w
    record "$name"
    stop_orvex
}
scenario_watch_1000_light() { watch_1000 watch_1000_light ORVEX_BROWSER=older; }
scenario_watch_1000_engine() { watch_1000 watch_1000_engine; }

scenario_add_ticker_1000x480() {
    start_orvex "$store"
    main_window >/dev/null
    sleep 4
    focus_main
    click_selector
    xdotool key Tab Tab
    probe_in_background 10
    sleep 0.5
    for i in 1 2 3 4 5; do
        xdotool type "NEW$i"
        xdotool key Return
        sleep 1.5
    done
    record add_ticker_1000x480
    stop_orvex
}

all=(startup_100k startup_100k_light switch_100k watch_1000_light watch_1000_engine add_ticker_1000x480)
chosen=("$@")
[ ${#chosen[@]} -eq 0 ] && chosen=("${all[@]}")
for scenario in "${chosen[@]}"; do
    "scenario_$scenario"
done

echo "Stalls of the user-interface thread (ping every 5 ms; goal: worst <= $goal_ms ms):"
printf '%-22s %10s %10s %8s\n' scenario worst_ms p99_ms goal
while read -r name rest; do
    case $rest in
    failed*) printf '%-22s %s\n' "$name" "$rest" ;;
    *)
        worst=$(sed -n 's/.*worst_ms=\([0-9.]*\).*/\1/p' <<<"$rest")
        p99=$(sed -n 's/.*p99_ms=\([0-9.]*\).*/\1/p' <<<"$rest")
        verdict=$(awk -v w="$worst" -v g="$goal_ms" 'BEGIN { print (w <= g) ? "met" : "missed" }')
        printf '%-22s %10s %10s %8s\n' "$name" "$worst" "$p99" "$verdict"
        ;;
    esac
done <"$results"
