# Sourced by the scripts that need the bundled quote service running on a free loopback port.
# start_quote_service BIN WORKDIR: starts BIN --port 0 (with --source $ORVEX_QUOTE_SOURCE when set), sets quote_host to "127.0.0.1:PORT"
# and quoted_pid; returns 1 with the service's errors on stderr when it does not come up.
# stop_quote_service: stops it again (safe to call twice, or when it never started).

quoted_pid=""
quote_host=""

start_quote_service() {
    local bin=$1 work=$2
    "$bin" --port 0 ${ORVEX_QUOTE_SOURCE:+--source "$ORVEX_QUOTE_SOURCE"} >"$work/quoted.out" 2>"$work/quoted.err" &
    quoted_pid=$!
    for _ in $(seq 100); do
        quote_host=$(sed -n 's/^orvex-quoted listening on \(.*\)$/\1/p' "$work/quoted.out" 2>/dev/null)
        [ -n "$quote_host" ] && return 0
        kill -0 "$quoted_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "the quote service did not start:" >&2
    cat "$work/quoted.err" >&2
    return 1
}

stop_quote_service() {
    if [ -n "$quoted_pid" ]; then
        kill "$quoted_pid" 2>/dev/null || true
        wait "$quoted_pid" 2>/dev/null || true
        quoted_pid=""
    fi
}
