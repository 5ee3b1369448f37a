#!/usr/bin/env bash
# Installs what is needed, builds, and shows the program's main job on a small example.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/full -G Ninja >/dev/null
cmake --build build/full

home=$(mktemp -d)
cli="build/full/bin/orvex-cli --home $home"
$cli new-profile Tech
$cli add-tickers Tech "ibm msft intc"
$cli set Tech IBM shares=100 costPerShare=118.25 lastLow=110 lastHigh=130
$cli show Tech
$cli url Basic IBM MSFT
echo "profiles.dat in $home:"
cat "$home/profiles.dat"
