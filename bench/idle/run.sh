#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The Orvex developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The CPU an idle program takes: the program's process and its engine helper processes (every
# process below it), user and system time from /proc over a stretch in which nothing happens, as
# % of one core. Each scenario in a fresh program directory, against the local quote service:
#   main    one main window, after its start page has loaded;
#   alerts  the same with the Alerts window open, between its first refresh (2 s after it opens)
#           and its next one (90 s later);
#   bundled one main window with the program's own quote service (a helper process too), as the
#           program runs by default; not run unless named.
# The figure is the scheduler's run time of the processes' threads; beside it the wake-ups a second
# (their context switches), the same CPU in clock ticks of user and system time (coarse, but with
# the threads that ended within the stretch), and with ORVEX_IDLE_THREADS=1 the threads that ran.
#
# Usage: bench/idle/run.sh [SECONDS] [SCENARIO...]   (default 60 s, main and alerts)
# ORVEX_BUILD_DIR: the Release build to use (default build/idle-release; built here);
# ORVEX_IDLE_NO_BUILD=1 takes the programs as they are there; ORVEX_IDLE_SETTLE: seconds to wait
# after the main window shows before measuring (default 20).
# Runs on its own Xvfb with openbox, with a temporary HOME; keys come from xdotool.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift || true
build=${ORVEX_BUILD_DIR:-build/idle-release}
settle=${ORVEX_IDLE_SETTLE:-20}

if [ "${ORVEX_IDLE_NO_BUILD:-0}" != 1 ]; then
    [ -f "$build/CMakeCache.txt" ] ||
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_TESTS=OFF >/dev/null
    cmake --build "$build" -j3 --target orvex orvex-quoted orvex-cli >/dev/null
fi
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

start_virtual_display "$work" 1600x1000x24 || exit 1
start_window_manager "$work"

start_quote_service "$build/bin/orvex-quoted" "$work" || exit 1
host=$quote_host

make_home() { # NAME: a fresh HOME with the program's settings, and three tickers in its ALERT profile
    local home=$work/$1
    mkdir -p "$home/config/Corvane v1.3.2" "$home/data"
    printf '[Tip]\nStartUp=1\n' >"$home/config/Corvane v1.3.2/Orvex.conf"
    "$cli" --home "$home/data" add-tickers ALERT "IBM MSFT INTC" >/dev/null
    echo "$home"
}

start_orvex() { # HOME [ARG...]: the program against the local quote service, or with ARG... in place of its hosts
    local home=$1
    shift
    local hosts=(--yahoo-host "$host" --datek-host "http://$host" --maker-host "http://$host")
    [ $# -gt 0 ] && hosts=("$@")
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/share" \
        "$build/bin/orvex" --home "$home/data" "${hosts[@]}" >"$home/orvex.out" 2>&1 &
    orvex_pid=$!
}
stop_orvex() {
    kill "$orvex_pid" 2>/dev/null || true
    wait "$orvex_pid" 2>/dev/null || true
    orvex_pid=""
}
main_window() {
    xdotool search --sync --onlyvisible --pid "$orvex_pid" --name '^Corvane' 2>/dev/null | head -n1
}

# The process and all below it, one pid a line.
process_tree() {
    local pids=("$1") all=("$1") next pid child
    while [ ${#pids[@]} -gt 0 ]; do
        next=()
        for pid in "${pids[@]}"; do
            [ -r "/proc/$pid/task/$pid/children" ] || continue
            for child in $(cat "/proc/$pid/task/"*/children 2>/dev/null); do
                next+=("$child")
            done
        done
        all+=("${next[@]}")
        pids=("${next[@]}")
    done
    printf '%s\n' "${all[@]}"
}

# One line a thread of the tree: "pid tid name ticks context-switches run-time(ns)" (user and system
# time in clock ticks; the run time, from the scheduler, to the nanosecond); and one line a process,
# "pid - process ticks", with the ticks of its threads that have ended and its children that it has
# reaped.
snapshot() {
    local pid task tid name ticks switches runtime
    for pid in $(process_tree "$1"); do
        [ -r "/proc/$pid/stat" ] || continue
        # The command's name may hold blanks: the fields start after its closing parenthesis.
        awk -v pid="$pid" '{ sub(/^.*\) /, ""); print pid, "-", "process", $12 + $13 + $14 + $15 }' \
            "/proc/$pid/stat" 2>/dev/null || true
        for task in "/proc/$pid/task/"*; do
            tid=${task##*/}
            {
                name=$(tr ' ' '_' <"/proc/$pid/task/$tid/comm")
                ticks=$(awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$pid/task/$tid/stat")
                switches=$(awk '/ctxt_switches/ { n += $2 } END { print n + 0 }' "/proc/$pid/task/$tid/status")
                runtime=$(cut -d' ' -f1 "/proc/$pid/task/$tid/schedstat")
                echo "$pid $tid $name $ticks $switches $runtime"
            } 2>/dev/null || true
        done
    done
}

results=$work/results.txt
: >"$results"
measure() { # SCENARIO: the CPU of the tree over the next $seconds seconds
    local name=$1
    snapshot "$orvex_pid" >"$work/before"
    sleep "$seconds"
    snapshot "$orvex_pid" >"$work/after"
    awk -v name="$name" -v seconds="$seconds" -v hz="$(getconf CLK_TCK)" -v root="$orvex_pid" \
        -v threads="${ORVEX_IDLE_THREADS:-0}" '
        FNR == NR { ticks[$1 " " $2] = $4; switches[$1 " " $2] = $5; runtime[$1 " " $2] = $6; next }
        {
            key = $1 " " $2
            if ($2 == "-") {
                # Processes that started within the stretch count from nothing; those that ended are lost.
                allticks += $4 - ticks[key]
                processes++
                next
            }
            # So do threads: the run times of those that ended are lost, their ticks are not.
            ns = $6 - runtime[key]
            s = $5 - switches[key]
            if ($1 == root) program += ns; else helpers += ns
            wakeups += s
            if (threads == 1 && ns > 0)
                printf "  %s: pid %s thread %s %s: %.4f %% of a core, %.1f wake-ups/s\n", name, $1, $2, $3,
                    100 * ns / 1e9 / seconds, s / seconds
        }
        END {
            printf "%s %.4f %.4f %.4f %.1f %d %.3f\n", name, 100 * (program + helpers) / 1e9 / seconds,
                100 * program / 1e9 / seconds, 100 * helpers / 1e9 / seconds, wakeups / seconds, processes,
                100 * allticks / hz / seconds
        }' "$work/before" "$work/after" >"$work/figures"
    grep -v '^ ' "$work/figures" >>"$results"
    grep '^ ' "$work/figures" || true
}

scenario_main() {
    local home
    home=$(make_home main)
    start_orvex "$home"
    main_window >/dev/null
    sleep "$settle"
    measure main
    stop_orvex
}

# The program as it runs by default: with its own quote service (simulated quotes), a helper too.
scenario_bundled() {
    local home
    home=$(make_home bundled)
    start_orvex "$home" --quote-source simulated
    main_window >/dev/null
    sleep "$settle"
    measure bundled
    stop_orvex
}

scenario_alerts() {
    local home window
    home=$(make_home alerts)
    start_orvex "$home"
    window=$(main_window)
    sleep "$settle"
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    sleep 0.3
    xdotool key alt+q l
    xdotool search --sync --onlyvisible --pid "$orvex_pid" --name '^Alerts$' >/dev/null 2>&1
    # The first refresh comes 2 s after the window opens; the next one 90 s later.
    sleep 8
    measure alerts
    stop_orvex
}

all=(main alerts)
chosen=("$@")
[ ${#chosen[@]} -eq 0 ] && chosen=("${all[@]}")
for scenario in "${chosen[@]}"; do
    "scenario_$scenario"
done

echo "CPU of the idle program over $seconds s, % of a core (program and engine helpers; goal: total <= 0.1):"
printf '%-8s %9s %9s %9s %11s %10s %15s\n' scenario total program helpers wake-ups/s processes "total by ticks"
while read -r name total program helpers wakeups processes byticks; do
    printf '%-8s %9s %9s %9s %11s %10s %15s\n' "$name" "$total" "$program" "$helpers" "$wakeups" "$processes" "$byticks"
done <"$results"
