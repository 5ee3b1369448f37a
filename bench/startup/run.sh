#!/usr/bin/env bash
# Start-up time to the first painted main window and memory of one window (the process and the
# engine's helper processes, after one quote page of the local service has loaded): the program
# beside the smallest Qt WebEngine window. Usage: bench/startup/run.sh [RUNS] (default 5).
# Runs on Xvfb when it is installed, else on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-5}
build=${ORVEX_BUILD_DIR:-build/full}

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
    local name=$1
    shift
    for i in $(seq "$runs"); do
        local home="$work/$name-$i"
        mkdir -p "$home"
        XDG_CONFIG_HOME="$home" XDG_CACHE_HOME="$home" XDG_DATA_HOME="$home" \
            "${runner[@]}" "$@" --home "$home" --page "$page" 2>/dev/null | grep first_paint_ms
    done
}

{
    measure orvex "$build/bin/orvex_startup_bench" --yahoo-host "$host" --datek-host "http://$host" \
        --maker-host "http://$host"
    measure minimal "$build/bin/orvex_minimal_webengine"
} >"$work/results.txt"

echo "Start-up on $platform, $runs runs each, median (min-max):"
awk '
function median(list, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (list[j] < list[i]) { t = list[i]; list[i] = list[j]; list[j] = t }
    return (n % 2) ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
}
{
    name = $1; split($2, p, "="); split($3, r, "=")
    n[name]++; paint[name, n[name]] = p[2]; rss[name, n[name]] = r[2] / 1024
}
END {
    printf "%-20s %28s %28s\n", "program", "first paint (ms)", "memory of one window (MiB)"
    for (name in n) {
        delete a; delete b
        lo = hi = paint[name, 1]; rlo = rhi = rss[name, 1]
        for (i = 1; i <= n[name]; i++) {
            a[i] = paint[name, i]; b[i] = rss[name, i]
            if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i]
            if (b[i] < rlo) rlo = b[i]; if (b[i] > rhi) rhi = b[i]
        }
        printf "%-20s %14.0f (%5.0f-%5.0f) %14.1f (%5.1f-%5.1f)\n", name, median(a, n[name]), lo, hi, median(b, n[name]), rlo, rhi
    }
}' "$work/results.txt"
