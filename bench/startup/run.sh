#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The Orvex developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up time to the first painted main window and memory of one window (the proportional set
# size of the process and the engine's helper processes, after one quote page of the local service
# has loaded): the program beside the smallest Qt WebEngine window, in alternating runs, with the
# ratio of the medians. Usage: bench/startup/run.sh [RUNS] (default 5). The reference draws its
# pages as the program does (without OpenGL when the GPU is off), so that only the program's own
# work differs (ORVEX_REFERENCE_DRAWING=program, the default); ORVEX_REFERENCE_DRAWING=engine has it
# draw them as the engine does by default (OpenGL, which loads the software renderer).
# Runs on Xvfb when it is installed, else on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-5}
build=${ORVEX_BUILD_DIR:-build/full}
drawing=${ORVEX_REFERENCE_DRAWING:-program}
case $drawing in
program) reference_drawing=(--program-drawing) ;;
engine) reference_drawing=() ;;
*)
    echo "ORVEX_REFERENCE_DRAWING must be program or engine, not $drawing" >&2
    exit 2
    ;;
esac

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target orvex_startup_bench orvex_minimal_webengine orvex-quoted >/dev/null

source scripts/quote-service.sh
work=$(mktemp -d)
trap 'stop_quote_service; rm -rf "$work"' EXIT

start_quote_service "$build/bin/orvex-quoted" "$work" || exit 1
host=$quote_host
page="http://$host/quotes?symbols=IBM+MSFT+INTC&detailed=t"

if command -v xvfb-run >/dev/null; then
    runner=(xvfb-run -a)
    platform=xcb
else
    runner=(env QT_QPA_PLATFORM=offscreen)
    platform=offscreen
fi

# Each run gets fresh settings and a fresh program directory, as a first start would.
measure() {
    local name=$1 i=$2
    shift 2
    local home="$work/$name-$i"
    mkdir -p "$home"
    XDG_CONFIG_HOME="$home" XDG_CACHE_HOME="$home" XDG_DATA_HOME="$home" \
        "${runner[@]}" "$@" --home "$home" --page "$page" 2>/dev/null | grep first_paint_ms
}

# Alternating, so that a busy moment of the machine falls on both alike.
for i in $(seq "$runs"); do
    measure orvex "$i" "$build/bin/orvex_startup_bench" --yahoo-host "$host" --datek-host "http://$host" \
        --maker-host "http://$host"
    measure minimal-webengine "$i" "$build/bin/orvex_minimal_webengine" "${reference_drawing[@]}"
done >"$work/results.txt"

echo "Start-up on $platform, $runs runs each, the reference drawn the $drawing way, median (min-max):"
awk '
function median(list, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (list[j] < list[i]) { t = list[i]; list[i] = list[j]; list[j] = t }
    return (n % 2) ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
}
{
    name = $1; split($2, p, "="); split($3, r, "=")
    n[name]++; paint[name, n[name]] = p[2]; pss[name, n[name]] = r[2] / 1024
}
END {
    printf "%-20s %28s %28s\n", "program", "first paint (ms)", "PSS of one window (MiB)"
    for (name in n) {
        delete a; delete b
        lo = hi = paint[name, 1]; rlo = rhi = pss[name, 1]
        for (i = 1; i <= n[name]; i++) {
            a[i] = paint[name, i]; b[i] = pss[name, i]
            if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i]
            if (b[i] < rlo) rlo = b[i]; if (b[i] > rhi) rhi = b[i]
        }
        mpaint[name] = median(a, n[name]); mpss[name] = median(b, n[name])
        printf "%-20s %14.0f (%5.0f-%5.0f) %14.1f (%5.1f-%5.1f)\n", name, mpaint[name], lo, hi, mpss[name], rlo, rhi
    }
    base = "minimal-webengine"
    if (("orvex" in n) && (base in n) && mpaint[base] > 0 && mpss[base] > 0)
        printf "ratio orvex/%s: first paint %.2fx, PSS %.2fx\n", base, mpaint["orvex"] / mpaint[base], mpss["orvex"] / mpss[base]
}' "$work/results.txt"
