#!/usr/bin/env bash
# Installs what is needed, builds, starts the bundled quote service on a free loopback port and
# starts the program pointed at it. The service stops when the program exits. Arguments are
# passed on to orvex (for example --home DIR, or a file to open).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/full -G Ninja >/dev/null
cmake --build build/full --target orvex orvex-quoted

work=$(mktemp -d)
quoted_pid=""
cleanup() {
    if [ -n "$quoted_pid" ]; then
        kill "$quoted_pid" 2>/dev/null || true
        wait "$quoted_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

build/full/bin/orvex-quoted --port 0 >"$work/quoted.out" 2>"$work/quoted.err" &
quoted_pid=$!
host=""
for _ in $(seq 100); do
    host=$(sed -n 's/^orvex-quoted listening on \(.*\)$/\1/p' "$work/quoted.out" 2>/dev/null)
    [ -n "$host" ] && break
    if ! kill -0 "$quoted_pid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if [ -z "$host" ]; then
    echo "run: the quote service did not start:" >&2
    cat "$work/quoted.err" >&2
    exit 1
fi
echo "run: quote service on http://$host (stops when Corvane exits)"

orvex=(build/full/bin/orvex --yahoo-host "$host" --datek-host "http://$host" --maker-host "http://$host" "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display (DISPLAY is not set): running Corvane on a virtual X server (xvfb-run)"
    xvfb-run -a "${orvex[@]}"
else
    "${orvex[@]}"
fi
